/*
 * Requests one interstitial placement from the advertising service and logs the failures reported
 * back. The placement is settled at creation, because the load at start and each later show pass
 * that same id. Both requests hand over a weak handle on the component, so a waiting request does
 * not keep it alive.
 */
#include "ads/InterstitialAds.hpp"

#include "ads/AdsPlatform.hpp"
#include "ads/adsListenerOf.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"

namespace hh {

void InterstitialAds::describeFields(Fields& f) {
    f.field<&InterstitialAds::_androidAdUnitId>(*this)
        .field<&InterstitialAds::_iOsAdUnitId>(*this)
        .field<&InterstitialAds::_adUnitId>(*this);
    f.operation<&InterstitialAds::LoadAd>(*this).operation<&InterstitialAds::ShowAd>(*this);
}

void InterstitialAds::onCreate() {
    const PlatformIds& ids = engine().ads().ids().interstitial;
    // An id that is already set wins; the configuration only fills an empty one.
    if (_androidAdUnitId.empty()) _androidAdUnitId = ids.android;
    if (_iOsAdUnitId.empty()) _iOsAdUnitId = ids.ios;
    // Overwrites whatever the field held, so the choice rests on the two platform ids alone.
    _adUnitId = runsOnIos() ? _iOsAdUnitId : _androidAdUnitId;
}

void InterstitialAds::onStart() {
    LoadAd();
}

void InterstitialAds::LoadAd() {
    logLine("Loading Ad: " + _adUnitId);
    engine().ads().load(_adUnitId, adsListenerOf<AdsLoadListener>(*this));
}

void InterstitialAds::ShowAd() {
    logLine("Showing Ad: " + _adUnitId);
    engine().ads().show(_adUnitId, adsListenerOf<AdsShowListener>(*this));
}

void InterstitialAds::OnVantoAdsFailedToLoad(const std::string& adUnitId, AdsError error,
                                             const std::string& message) {
    logLine("Error loading Ad Unit: " + printable(adUnitId) + " - " + std::string(nameOf(error)) +
            " - " + printable(message));
}

void InterstitialAds::OnVantoAdsShowFailure(const std::string& adUnitId, AdsError error,
                                            const std::string& message) {
    logLine("Error showing Ad Unit " + printable(adUnitId) + ": " + std::string(nameOf(error)) +
            " - " + printable(message));
}

} // namespace hh
