/*
 * Starts the advertising service as soon as the component is created, and logs the outcome when
 * the service calls back through the listener passed to it.
 */
#include "ads/AdsInitializer.hpp"

#include "ads/AdsPlatform.hpp"
#include "ads/adsListenerOf.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"

namespace hh {

void AdsInitializer::describeFields(Fields& f) {
    f.field<&AdsInitializer::_androidGameId>(*this)
        .field<&AdsInitializer::_iOSGameId>(*this)
        .field<&AdsInitializer::_testMode>(*this)
        .field<&AdsInitializer::_gameId>(*this);
    f.operation<&AdsInitializer::InitializeAds>(*this);
}

void AdsInitializer::onCreate() {
    InitializeAds();
}

void AdsInitializer::InitializeAds() {
    const AdsIds& ids = engine().ads().ids();
    // Ids already set are kept; only empty ones are filled from the configuration.
    if (_androidGameId.empty()) _androidGameId = ids.gameId.android;
    if (_iOSGameId.empty()) _iOSGameId = ids.gameId.ios;
    // Any earlier _gameId is overwritten on each call; with runsOnIos() constantly false, the
    // Android id is taken.
    _gameId = runsOnIos() ? _iOSGameId : _androidGameId;
    engine().ads().initialize(_gameId, _testMode, adsListenerOf<AdsInitializationListener>(*this));
}

void AdsInitializer::OnInitializationComplete() {
    logLine("Vanto Ads initialization complete.");
}

void AdsInitializer::OnInitializationFailed(AdsError error, const std::string& message) {
    logLine("Vanto Ads Initialization Failed: " + std::string(nameOf(error)) + " - " +
            printable(message));
}

} // namespace hh
