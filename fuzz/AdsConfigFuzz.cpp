// The advertising configuration (assets/ads/ads.json) from arbitrary bytes: what is accepted
// drives the offline service through an initialisation, a load and a show of each placement
// it names, and the banner, for a few seconds of its clock. Nothing may crash, hang, leak or
// trip a sanitizer.
#include "platform/ads/AdsConfig.hpp"
#include "platform/ads/OfflineAdsService.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto config = hh::AdsConfig::parse(text);
    if (!config) return 0;
    std::vector<std::string> placements{config.value().ids.rewarded.android,
                                        config.value().ids.interstitial.ios};
    for (const auto& [id, script] : config.value().placements)
        if (placements.size() < 8) placements.push_back(id);
    hh::OfflineAdsService ads(std::move(config.value()));
    ads.initialize(ads.ids().gameId.android, true);
    for (const std::string& id : placements)
        ads.load(id, {});
    ads.loadBanner(ads.ids().banner.android, {});
    for (int i = 0; i < 20; ++i) {
        ads.deliver(0.5f);
        for (const std::string& id : placements)
            if (ads.isLoaded(id)) ads.show(id);
        if (ads.houseAd()) ads.closeHouseAd();
    }
    ads.showBanner(ads.ids().banner.android, {});
    ads.deliver(1);
    ads.clickBanner();
    ads.hideBanner(true);
    return 0;
}
