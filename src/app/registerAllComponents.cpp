/*
 * Builds the table of component types by handing one registry to each folder's registration
 * function in turn, then giving it to the caller. The functions share nothing else here, and none
 * of them reports a failure to this one.
 */
#include "app/registerAllComponents.hpp"

#include "ads/registerAdsComponents.hpp"
#include "camera/registerCameraComponents.hpp"
#include "driving/registerDrivingComponents.hpp"
#include "effects/registerEffectsComponents.hpp"
#include "level/registerLevelComponents.hpp"
#include "menu/registerMenuComponents.hpp"
#include "platform/audio/registerAudioComponents.hpp"
#include "platform/physics/registerPhysicsComponents.hpp"
#include "platform/render/registerRenderComponents.hpp"
#include "platform/ui/registerUiComponents.hpp"
#include "platform/video/registerVideoComponents.hpp"
#include "progress/registerProgressComponents.hpp"
#include "settings/registerSettingsComponents.hpp"
#include "splash/registerSplashComponents.hpp"
#include "vehicle/registerVehicleComponents.hpp"

namespace hh {

ComponentRegistry registerAllComponents() {
    ComponentRegistry registry;
    // A new folder of components needs both its include above and a call in this list; without the
    // call its types are not added to the registry.
    registerRenderComponents(registry);
    registerPhysicsComponents(registry);
    registerAudioComponents(registry);
    registerUiComponents(registry);
    registerVideoComponents(registry);
    registerProgressComponents(registry);
    registerAdsComponents(registry);
    registerEffectsComponents(registry);
    registerVehicleComponents(registry);
    registerLevelComponents(registry);
    registerCameraComponents(registry);
    registerDrivingComponents(registry);
    registerMenuComponents(registry);
    registerSplashComponents(registry);
    registerSettingsComponents(registry);
    // Returned by value, so the caller owns it and can move it on.
    return registry;
}

} // namespace hh
