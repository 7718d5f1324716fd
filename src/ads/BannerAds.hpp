#pragma once

#include "platform/ads/AdsListeners.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Button.hpp"

#include <string>
#include <string_view>

namespace hh {

/// Loads the banner before the first frame and shows it once loaded; hides it on request.
class BannerAds : public Component, public AdsListener {
public:
    static constexpr std::string_view kType = "BannerAds";

    Ref<Button> _loadBannerButton;
    Ref<Button> _showBannerButton;
    Ref<Button> _hideBannerButton;
    BannerPosition _bannerPosition = BannerPosition::BottomCenter;
    std::string _androidAdUnitId; ///< empty: the configuration's ("Banner_Android")
    std::string _iOsAdUnitId;     ///< empty: the configuration's ("Banner_iOS")
    std::string _adUnitId;        ///< the placement loaded and shown; empty: this platform's

    void describeFields(Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;

    void LoadBanner();
    void ShowBannerAd();
    void HideBannerAd();
    void OnBannerLoaded();
    void OnBannerError(const std::string& message);
    void OnBannerClicked() {}
    void OnBannerShown() {}
    void OnBannerHidden() {}

    bool listening() const override { return alive(); }

private:
    BannerCallbacks callbacks();
};

} // namespace hh
