#pragma once

#include "platform/ads/AdsListeners.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

/// The main advertising manager: initialises the service, loads the interstitial and
/// rewarded placements, shows the banner, shows interstitials and rewarded videos on
/// request, pays a completed rewarded video, and writes every service event to the log.
class VantoAdsManager : public Component,
                        public AdsInitializationListener,
                        public AdsLoadListener,
                        public AdsShowListener {
public:
    static constexpr std::string_view kType = "VantoAdsManager";
    /// Game seconds from the first frame to the automatic interstitial of a level menu.
    static constexpr float kLevelMenuAdDelay = 2;
    using DebugEvent = std::function<void(const std::string& msg)>;

    std::string _androidGameId; ///< empty: the configuration's Android game id
    std::string _iOSGameId;     ///< empty: the configuration's iOS game id
    std::string GAME_ID;        ///< the id passed to the service, set by `Initialize`
    /// The placements, from the configuration at creation (Android names on every platform).
    std::string BANNER_PLACEMENT;
    std::string VIDEO_PLACEMENT;
    std::string REWARDED_VIDEO_PLACEMENT;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    bool testMode = false;
    bool showBanner = false; ///< kept for the scenes; the banner is shown regardless
    /// Listeners of every message the managers log.
    static inline std::vector<DebugEvent> OnDebugLog;
    bool hasShownAdOneTime = false; ///< set once the automatic interstitial is scheduled
    bool isLevelMenu = false;       ///< show one interstitial 2 s after the first frame
    std::int32_t reward = 0;        ///< the coins of the last rewarded request

    void describeFields(Fields& f) override;
    void onCreate() override;
    void onFrame() override;

    void Initialize();
    void LoadRewardedAd();
    void LoadNonRewardedAd();
    void ToggleBanner();
    /// Shows the rewarded video; a completed show pays `rewardValue` coins, once.
    void ShowRewardedAd(int rewardValue);
    /// The same, paying twice `rewardValue` (saturating).
    void Show2xRewardedAd(int rewardValue);
    void ShowNonRewardedAd();
    /// Shows the interstitial without listening to it.
    void ShowNonRewardedAdOnWinLose();
    void OnGameIDFieldChanged(const std::string& newInput);
    void ToggleTestMode(bool isOn);
    /// Tells `OnDebugLog`'s listeners, then writes the message to the log.
    void DebugLog(const std::string& msg);

    bool listening() const override { return alive(); }
    void OnInitializationComplete() override;
    void OnInitializationFailed(AdsError error, const std::string& message) override;
    void OnVantoAdsAdLoaded(const std::string& placementId) override;
    void OnVantoAdsFailedToLoad(const std::string& placementId, AdsError error,
                                const std::string& message) override;
    void OnVantoAdsShowFailure(const std::string& placementId, AdsError error,
                               const std::string& message) override;
    void OnVantoAdsShowStart(const std::string& placementId) override;
    void OnVantoAdsShowClick(const std::string& placementId) override;
    void OnVantoAdsShowComplete(const std::string& placementId,
                                ShowCompletionState showCompletionState) override;

    /// The reward of the rewarded show running now, paid if it completes.
    std::optional<std::int32_t> pendingReward() const { return pendingReward_; }

private:
    void requestRewarded(std::int32_t amount);
    Routine showInterstitialLater();

    std::deque<std::int32_t> requested_; ///< rewards of rewarded shows not yet started
    std::optional<std::int32_t> pendingReward_;
};

} // namespace hh
