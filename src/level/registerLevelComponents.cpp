/*
 * Adds the component classes of level play to a registry that the caller passes in, one add() call
 * for each class. It creates no component itself and keeps no state between calls.
 */
#include "level/registerLevelComponents.hpp"
#include "level/CourseProgress.hpp"
#include "level/LevelMedal.hpp"
#include "level/Speedometer.hpp"

#include "level/AwardTrigger.hpp"
#include "level/DrivePath.hpp"
#include "level/FailurePanel.hpp"
#include "level/FallFailedMenuCollider.hpp"
#include "level/FinishPanel.hpp"
#include "level/FinishTrigger.hpp"
#include "level/Item.hpp"
#include "level/ItemManager.hpp"
#include "level/ItemTrigger.hpp"
#include "level/LevelLoader.hpp"
#include "level/LevelLoaderManager.hpp"
#include "level/NightLook.hpp"
#include "level/ObjectsToTurnOnOff.hpp"
#include "level/Pause.hpp"
#include "level/ShowObjective.hpp"
#include "level/SwampTrigger.hpp"
#include "level/TimerUp.hpp"
#include "level/UpgradeLoader.hpp"
#include "level/VehicleSpawner.hpp"
#include "level/run/RunGhost.hpp"
#include "level/run/RunRecorder.hpp"
#include "level/run/RunReplay.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

// The list is fixed and has no conditions, so the same classes are added in the same order at each
// call. A new level component needs two changes here: its header among the includes, since add()
// takes the class itself as template argument, and a line of its own below. The registry is
// borrowed for the call and no reference to it is kept.
void registerLevelComponents(ComponentRegistry& registry) {
    registry.add<ItemManager>();
    registry.add<ObjectsToTurnOnOff>();
    registry.add<FinishTrigger>();
    registry.add<AwardTrigger>();
    registry.add<ItemTrigger>();
    registry.add<Item>();
    registry.add<SwampTrigger>();
    registry.add<FallFailedMenuCollider>();
    registry.add<FailurePanel>();
    registry.add<FinishPanel>();
    registry.add<TimerUp>();
    registry.add<VehicleSpawner>();
    registry.add<LevelLoader>();
    registry.add<LevelLoaderManager>();
    registry.add<ShowObjective>();
    registry.add<Pause>();
    registry.add<UpgradeLoader>();
    registry.add<DrivePath>();
    registry.add<NightLook>();
    registry.add<RunRecorder>();
    registry.add<RunGhost>();
    registry.add<RunReplay>();
    registry.add<Speedometer>();
    registry.add<CourseProgress>();
    registry.add<LevelMedal>();
}

} // namespace hh
