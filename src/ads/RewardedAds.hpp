#pragma once

#include "platform/ads/AdsListeners.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Button.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

/// A rewarded video on a button: loads it before the first frame, puts the show on the
/// button once loaded, and pays 500 coins for each show watched to its end, then loads again.
class RewardedAds : public Component, public AdsLoadListener, public AdsShowListener {
public:
    static constexpr std::string_view kType = "RewardedAds";
    static constexpr std::int32_t kReward = 500;

    Ref<Button> _showAdButton;
    std::string _androidAdUnitId; ///< empty: the configuration's ("Rewarded_Android")
    std::string _iOSAdUnitId;     ///< empty: the configuration's ("Rewarded_iOS")
    std::string _adUnitId;        ///< the placement chosen at creation

    void describeFields(Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;

    void LoadAd();
    void ShowAd();

    bool listening() const override { return alive(); }
    void OnVantoAdsAdLoaded(const std::string& adUnitId) override;
    void OnVantoAdsFailedToLoad(const std::string& adUnitId, AdsError error,
                                const std::string& message) override;
    void OnVantoAdsShowFailure(const std::string& adUnitId, AdsError error,
                               const std::string& message) override;
    void OnVantoAdsShowStart(const std::string& adUnitId) override;
    void OnVantoAdsShowClick(const std::string&) override {}
    void OnVantoAdsShowComplete(const std::string& adUnitId,
                                ShowCompletionState showCompletionState) override;

private:
    void load();

    bool onButton_ = false;      ///< the show is on the button (once, however many loads)
    bool rewardPending_ = false; ///< a show of ours has started and not ended
};

} // namespace hh
