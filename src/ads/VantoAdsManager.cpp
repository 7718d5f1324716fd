/*
 * Runs the game's advertising through one component. Creation fills ids and placements, then
 * either loads both videos or starts initialisation, and shows the banner. Rewarded requests meet
 * in requestRewarded, which queues the coins; the start callback moves the oldest amount to
 * pendingReward_, and the completion callback pays it through payAdReward. A failure drops the
 * oldest amount instead, so the queue relies on answers coming in request order. Each service
 * callback also reports through DebugLog.
 */
#include "ads/VantoAdsManager.hpp"

#include "ads/AdsPlatform.hpp"
#include "ads/adsListenerOf.hpp"
#include "ads/bannerPositionField.hpp"
#include "ads/payAdReward.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "progress/Coins.hpp"

namespace hh {

namespace {

constexpr std::string_view kInitializedLine = "Advertisement is Initialized";

} // namespace

void VantoAdsManager::describeFields(Fields& f) {
    // The placements and the reward queue are not declared as fields: creation and the show
    // requests fill them.
    f.field<&VantoAdsManager::_androidGameId>(*this)
        .field<&VantoAdsManager::_iOSGameId>(*this)
        .field<&VantoAdsManager::GAME_ID>(*this);
    bannerPositionField(f, "bannerPosition", bannerPosition);
    f.field<&VantoAdsManager::testMode>(*this)
        .field<&VantoAdsManager::showBanner>(*this)
        .field<&VantoAdsManager::hasShownAdOneTime>(*this)
        .field<&VantoAdsManager::isLevelMenu>(*this)
        .field<&VantoAdsManager::reward>(*this);
    f.operation<&VantoAdsManager::Initialize>(*this)
        .operation<&VantoAdsManager::LoadRewardedAd>(*this)
        .operation<&VantoAdsManager::LoadNonRewardedAd>(*this)
        .operation<&VantoAdsManager::ToggleBanner>(*this)
        .operation<&VantoAdsManager::ShowRewardedAd>(*this)
        .operation<&VantoAdsManager::Show2xRewardedAd>(*this)
        .operation<&VantoAdsManager::ShowNonRewardedAd>(*this)
        .operation<&VantoAdsManager::ShowNonRewardedAdOnWinLose>(*this)
        .operation<&VantoAdsManager::OnGameIDFieldChanged>(*this)
        .operation<&VantoAdsManager::ToggleTestMode>(*this)
        .operation<&VantoAdsManager::DebugLog>(*this);
}

void VantoAdsManager::onCreate() {
    const AdsIds& ids = engine().ads().ids();
    if (_androidGameId.empty()) _androidGameId = ids.gameId.android;
    if (_iOSGameId.empty()) _iOSGameId = ids.gameId.ios;
    // Set before the loads and the banner below, which pass these names to the service.
    BANNER_PLACEMENT = ids.banner.android;
    VIDEO_PLACEMENT = ids.interstitial.android;
    REWARDED_VIDEO_PLACEMENT = ids.rewarded.android;

    if (engine().ads().isInitialized()) {
        logLine(kInitializedLine);
        LoadRewardedAd();
        LoadNonRewardedAd();
    } else {
        Initialize();
    }
    ToggleBanner();
}

void VantoAdsManager::onFrame() {
    if (isLevelMenu && !hasShownAdOneTime) {
        // Raised before the routine starts, so the frames that pass during its wait do not start a
        // second one. A scene that stores it as true gets no automatic interstitial.
        hasShownAdOneTime = true;
        startRoutine(showInterstitialLater());
    }
}

Routine VantoAdsManager::showInterstitialLater() {
    co_await waitSeconds(kLevelMenuAdDelay);
    ShowNonRewardedAd();
}

void VantoAdsManager::Initialize() {
    GAME_ID = runsOnIos() ? _iOSGameId : _androidGameId;
    // testMode is read at this moment, so ToggleTestMode affects only a later call.
    engine().ads().initialize(GAME_ID, testMode, adsListenerOf<AdsInitializationListener>(*this));
}

void VantoAdsManager::LoadRewardedAd() {
    engine().ads().load(REWARDED_VIDEO_PLACEMENT, adsListenerOf<AdsLoadListener>(*this));
}

void VantoAdsManager::LoadNonRewardedAd() {
    engine().ads().load(VIDEO_PLACEMENT, adsListenerOf<AdsLoadListener>(*this));
}

void VantoAdsManager::ToggleBanner() {
    // Position first, so the banner comes up in its place. Nothing here hides a banner: another
    // call asks to show it again.
    engine().ads().setBannerPosition(bannerPosition);
    engine().ads().showBanner(BANNER_PLACEMENT, {});
}

// With requests for 500 and then 1000 the queue is [500, 1000]; the first start takes 500 and
// leaves 1000 for the second. The reward field just records the latest amount, 1000, and is not
// what gets paid.
void VantoAdsManager::requestRewarded(std::int32_t amount) {
    engine().ads().show(REWARDED_VIDEO_PLACEMENT, adsListenerOf<AdsShowListener>(*this));
    reward = amount;
    // The service answers each request with a start or a failure, in order, so the amount
    // goes with the request that asked for it.
    requested_.push_back(amount);
}

void VantoAdsManager::ShowRewardedAd(int rewardValue) {
    requestRewarded(rewardValue);
}

void VantoAdsManager::Show2xRewardedAd(int rewardValue) {
    // A value of 250 asks for 500. Doubling through addCoins keeps a large value from overflowing.
    requestRewarded(addCoins(rewardValue, rewardValue));
}

void VantoAdsManager::ShowNonRewardedAd() {
    // Its events come back to the same callbacks, whose placement check keeps them away from the
    // reward queue.
    engine().ads().show(VIDEO_PLACEMENT, adsListenerOf<AdsShowListener>(*this));
}

void VantoAdsManager::ShowNonRewardedAdOnWinLose() {
    engine().ads().show(VIDEO_PLACEMENT);
}

void VantoAdsManager::OnGameIDFieldChanged(const std::string& newInput) {
    GAME_ID = newInput;
}

void VantoAdsManager::ToggleTestMode(bool isOn) {
    testMode = isOn;
}

void VantoAdsManager::DebugLog(const std::string& msg) {
    const std::string line = printable(msg);
    // Goes over a copy, so a listener can add or remove entries of the shared list while it runs.
    // Empty entries are skipped because calling one would throw.
    for (auto& listener : std::vector<DebugEvent>(OnDebugLog))
        if (listener) listener(line);
    logLine(line);
}

void VantoAdsManager::OnInitializationComplete() {
    DebugLog("Init Success");
}

void VantoAdsManager::OnInitializationFailed(AdsError error, const std::string& message) {
    DebugLog("Init Failed: [" + std::string(nameOf(error)) + "]: " + message);
}

void VantoAdsManager::OnVantoAdsAdLoaded(const std::string& placementId) {
    DebugLog("Load Success: " + placementId);
}

void VantoAdsManager::OnVantoAdsFailedToLoad(const std::string& placementId, AdsError error,
                                             const std::string& message) {
    DebugLog("Load Failed: [" + std::string(nameOf(error)) + ":" + placementId + "] " + message);
}

void VantoAdsManager::OnVantoAdsShowFailure(const std::string& placementId, AdsError error,
                                            const std::string& message) {
    // This request will not start, so its amount must leave the queue, or the next show would be
    // paid with it.
    if (placementId == REWARDED_VIDEO_PLACEMENT && !requested_.empty()) requested_.pop_front();
    DebugLog("OnVantoAdsShowFailure: [" + std::string(nameOf(error)) + "]: " + message);
}

void VantoAdsManager::OnVantoAdsShowStart(const std::string& placementId) {
    if (placementId == REWARDED_VIDEO_PLACEMENT && !requested_.empty()) {
        pendingReward_ = requested_.front();
        requested_.pop_front();
    }
    DebugLog("OnVantoAdsShowStart: " + placementId);
}

void VantoAdsManager::OnVantoAdsShowClick(const std::string& placementId) {
    DebugLog("OnVantoAdsShowClick: " + placementId);
}

void VantoAdsManager::OnVantoAdsShowComplete(const std::string& placementId,
                                             ShowCompletionState showCompletionState) {
    DebugLog("OnVantoAdsShowComplete: [" + std::string(nameOf(showCompletionState)) +
             "]: " + placementId);
    // Only a rewarded video watched to its end pays, and only the reward its request set.
    if (placementId != REWARDED_VIDEO_PLACEMENT) return;
    // Taken and cleared before the state is checked: a show that was not completed loses its
    // reward, and a repeated completion finds nothing to pay.
    std::optional<std::int32_t> due = pendingReward_;
    pendingReward_.reset();
    if (due && showCompletionState == ShowCompletionState::Completed) payAdReward(*this, *due);
}

} // namespace hh
