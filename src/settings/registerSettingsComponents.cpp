/*
 * Hands each settings component class, from the menu's toggles and sliders to the level's loader,
 * to the caller's registry; a new component needs its header included here and its own add call in
 * the function.
 */
#include "settings/registerSettingsComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "settings/EffectLoader.hpp"
#include "settings/FPS.hpp"
#include "settings/FPSDisplay.hpp"
#include "settings/FullScreenView.hpp"
#include "settings/Settings.hpp"
#include "settings/SettingsLoader.hpp"
#include "settings/SpeedUnitSetting.hpp"
#include "settings/VolumeSettings.hpp"

namespace hh {

void registerSettingsComponents(ComponentRegistry& registry) {
    registry.add<Settings>();
    registry.add<SettingsLoader>();
    registry.add<EffectLoader>();
    registry.add<FPS>();
    registry.add<FPSDisplay>();
    registry.add<VolumeSettings>();
    registry.add<SpeedUnitSetting>();
    registry.add<FullScreenView>();
}

} // namespace hh
