/*
 * Adds the menu component types to a registry that the caller owns; nothing else is done or kept
 * here.
 */
#include "menu/registerMenuComponents.hpp"

#include "menu/ColorLoader.hpp"
#include "menu/ColorPicker.hpp"
#include "menu/GarageBack.hpp"
#include "menu/LevelBest.hpp"
#include "menu/LevelSelect.hpp"
#include "menu/MainMenu.hpp"
#include "menu/MainUtility.hpp"
#include "menu/MenuClick.hpp"
#include "menu/SaveNotice.hpp"
#include "menu/SelectionMenu.hpp"
#include "menu/TruckCard.hpp"
#include "menu/UpgradeSystem.hpp"
#include "menu/VehicleSelect.hpp"
#include "menu/level_script.hpp"
#include "menu/lockimage.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

// Each type is passed as a template argument, with its class defined by the headers above. A new
// menu component therefore needs two edits here: its include and its own add line.
void registerMenuComponents(ComponentRegistry& registry) {
    registry.add<MainUtility>();
    registry.add<MainMenu>();
    registry.add<MenuClick>();
    registry.add<SelectionMenu>();
    registry.add<LevelSelect>();
    registry.add<level_script>();
    registry.add<lockimage>();
    registry.add<VehicleSelect>();
    registry.add<ColorPicker>();
    registry.add<ColorLoader>();
    registry.add<UpgradeSystem>();
    registry.add<SaveNotice>();
    registry.add<GarageBack>();
    registry.add<TruckCard>();
    registry.add<LevelBest>();
}

} // namespace hh
