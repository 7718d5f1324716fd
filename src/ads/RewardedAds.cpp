/*
 * Runs a rewarded placement in a loop: load, offer the show on the button, pay when a started show
 * is completed, load again. The service's callbacks drive it, and those that change state first
 * compare the reported id with this component's own. Two flags carry the state between callbacks:
 * one keeps the click handler single, the other ties each payment to a show's start.
 */
#include "ads/RewardedAds.hpp"

#include "ads/adsListenerOf.hpp"
#include "ads/payAdReward.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"

namespace hh {

void RewardedAds::describeFields(Fields& f) {
    f.field<&RewardedAds::_showAdButton>(*this)
        .field<&RewardedAds::_androidAdUnitId>(*this)
        .field<&RewardedAds::_iOSAdUnitId>(*this)
        .field<&RewardedAds::_adUnitId>(*this);
    f.operation<&RewardedAds::LoadAd>(*this).operation<&RewardedAds::ShowAd>(*this);
}

void RewardedAds::onCreate() {
    const PlatformIds& ids = engine().ads().ids().rewarded;
    if (_androidAdUnitId.empty()) _androidAdUnitId = ids.android;
    if (_iOSAdUnitId.empty()) _iOSAdUnitId = ids.ios;
    _adUnitId = _androidAdUnitId; // on every platform
}

void RewardedAds::onStart() {
    LoadAd();
}

void RewardedAds::LoadAd() {
    logLine("Loading Ad: " + _adUnitId);
    load();
}

void RewardedAds::load() {
    engine().ads().load(_adUnitId, adsListenerOf<AdsLoadListener>(*this));
}

void RewardedAds::ShowAd() {
    engine().ads().show(_adUnitId, adsListenerOf<AdsShowListener>(*this));
}

void RewardedAds::OnVantoAdsAdLoaded(const std::string& adUnitId) {
    logLine("Ad Loaded: " + printable(adUnitId));
    // After the first matching load the flag stays set, so the reload that follows a payment ends
    // here and adds no second handler.
    if (adUnitId != _adUnitId || onButton_) return;
    // One handler for the component's life: a click is one show however often it reloads.
    Ref<RewardedAds> self(this);
    _showAdButton->addHandler([self] {
        if (self) self->ShowAd();
    });
    onButton_ = true;
}

void RewardedAds::OnVantoAdsFailedToLoad(const std::string& adUnitId, AdsError error,
                                         const std::string& message) {
    logLine("Error loading Ad Unit " + printable(adUnitId) + ": " + std::string(nameOf(error)) +
            " - " + printable(message));
}

void RewardedAds::OnVantoAdsShowFailure(const std::string& adUnitId, AdsError error,
                                        const std::string& message) {
    logLine("Error showing Ad Unit " + printable(adUnitId) + ": " + std::string(nameOf(error)) +
            " - " + printable(message));
}

void RewardedAds::OnVantoAdsShowStart(const std::string& adUnitId) {
    if (adUnitId == _adUnitId) rewardPending_ = true;
}

void RewardedAds::OnVantoAdsShowComplete(const std::string& adUnitId,
                                         ShowCompletionState showCompletionState) {
    if (adUnitId != _adUnitId) return;
    bool due = rewardPending_;
    // Cleared before the state is looked at, so a show that ended otherwise uses up its start as
    // well. One start followed by two completed reports pays 500 once: the second finds the flag
    // false.
    rewardPending_ = false;
    if (showCompletionState != ShowCompletionState::Completed || !due) return;
    logLine("Vanto Ads Rewarded Ad Completed");
    payAdReward(*this, kReward);
    // Goes round LoadAd, so a reload does not repeat the "Loading Ad" line in the log.
    load();
}

void RewardedAds::onDestroyed() {
    // A button destroyed first (its scene going) took its handlers with it.
    if (_showAdButton) _showAdButton->clearHandlers();
}

} // namespace hh
