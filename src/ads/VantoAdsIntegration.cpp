/*
 * Fills an advertising panel's two labels at start, asks the service to initialise when it is not
 * yet up, and passes show and scene requests on to the engine. The game and placement ids are
 * settled at creation, before the start and the show use them.
 */
#include "ads/VantoAdsIntegration.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Fields.hpp"
#include "progress/Coins.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void VantoAdsIntegration::describeFields(Fields& f) {
    f.field<&VantoAdsIntegration::androidGameId>(*this)
        .field<&VantoAdsIntegration::iOSGameId>(*this)
        .field<&VantoAdsIntegration::zoneId>(*this)
        .field<&VantoAdsIntegration::enableTestMode>(*this)
        .field<&VantoAdsIntegration::StatusText>(*this)
        .field<&VantoAdsIntegration::AwardText>(*this)
        .field<&VantoAdsIntegration::AwardedCoins>(*this);
    f.operation<&VantoAdsIntegration::Show>(*this).operation<&VantoAdsIntegration::LoadLevelName>(
        *this);
}

void VantoAdsIntegration::onCreate() {
    const AdsIds& ids = engine().ads().ids();
    if (androidGameId.empty()) androidGameId = ids.gameId.android;
    if (iOSGameId.empty()) iOSGameId = ids.gameId.android;
    if (zoneId.empty()) zoneId = ids.integrationRewarded.android;
}

void VantoAdsIntegration::onStart() {
    // Written only here: a balance that changes later does not reach the label through this
    // component.
    AwardText->text = std::to_string(currentCoins(engine().prefs()));
    if (engine().ads().isInitialized()) {
        StatusText->text = kAlreadyInitialized;
        return;
    }
    StatusText->text = kFailedToInitialize;
    // The Android id on every platform, and nobody listens: the label stays as it is.
    engine().ads().initialize(androidGameId, enableTestMode);
}

void VantoAdsIntegration::Show() {
    // No listener goes with the request, so no result comes back here to pay coins or change a
    // label.
    engine().ads().show(zoneId);
}

void VantoAdsIntegration::LoadLevelName(const std::string& name) {
    engine().loadScene(name);
}

} // namespace hh
