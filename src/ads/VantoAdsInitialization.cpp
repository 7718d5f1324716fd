/*
 * Initialises the advertising service at its start, with test mode off. If the service is already
 * up it returns at once and leaves its id field untouched.
 */
#include "ads/VantoAdsInitialization.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"

namespace hh {

void VantoAdsInitialization::describeFields(Fields& f) {
    f.field<&VantoAdsInitialization::Initialization_ID>(*this);
}

void VantoAdsInitialization::onStart() {
    if (engine().ads().isInitialized()) return;
    if (Initialization_ID.empty()) Initialization_ID = engine().ads().ids().gameId.android;
    engine().ads().initialize(Initialization_ID, false);
}

} // namespace hh
