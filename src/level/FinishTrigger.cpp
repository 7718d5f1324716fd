/*
 * Ends a run when a tagged collider enters: coins are paid and saved at once, and two timed
 * routines running side by side do the rest. Wait stores progress and opens the menu, while
 * Finishing records the time and later stops the truck. onStart has to run first, because it
 * supplies the manager and the menu references that the entry uses. The manager decides between
 * competing outcomes, so an entry it refuses changes nothing here.
 */
#include "level/FinishTrigger.hpp"

#include "ads/VantoAdManager.hpp"
#include "level/ObjectsToTurnOnOff.hpp"
#include "level/Tags.hpp"
#include "level/TruckControl.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "progress/Coins.hpp"
#include "progress/ProgressKeys.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <limits>
#include <string>

namespace hh {

void FinishTrigger::describeFields(Fields& f) {
    f.field<&FinishTrigger::FinishMenu>(*this)
        .field<&FinishTrigger::AwardedScore>(*this)
        .field<&FinishTrigger::FinishCoinsText>(*this)
        .field<&FinishTrigger::Entered>(*this)
        .field<&FinishTrigger::manager>(*this);
}

void FinishTrigger::onStart() {
    FinishMenu = ObjectsToTurnOnOff::finishMenuStatic;
    FinishCoinsText = ObjectsToTurnOnOff::FinishCoinsTextStatic;
    if (!manager) manager = scene().findComponent<ItemManager>();
    PreferenceStore& store = engine().prefs();
    // Only a missing key is set to zero, so progress stored earlier survives the start of a level.
    if (!store.has(keys::kLevelCleared)) (void)store.writeInt(keys::kLevelCleared, 0);
    if (!store.has(keys::kLevelClearedCount)) (void)store.writeInt(keys::kLevelClearedCount, 0);
}

void FinishTrigger::onTriggerEntered(const TriggerReport& report) {
    if ((report.tag != kPlayerTag && report.tag != kItemTag) || Entered) return;
    // The run's first outcome stands: after running out of fuel or falling, reaching the
    // finish pays and records nothing.
    if (!manager->decideOutcome(LevelOutcome::Finished)) return;
    if (FinishMenu) startRoutine(Wait());
    manager->TotalScore = addCoins(manager->TotalScore, AwardedScore);
    // Without a published finish menu there is no coins label either; the rest still runs.
    if (FinishCoinsText) FinishCoinsText->text = std::to_string(AwardedScore);
    (void)engine().prefs().writeInt(keys::kCoins, manager->TotalScore);
    Entered = true;
    startRoutine(Finishing());
}

Routine FinishTrigger::Finishing() {
    // Saved before the labels are filled, so that the best time read next can take this run into
    // account.
    manager->SaveBestTime();
    manager->bestTime->text = manager->ReadBestTime();
    manager->currentTime->text = manager->ReadCurrentTIme();
    co_await waitSeconds(kFreezeDelay);
    if (auto controller = scene().findComponent<VehicleController2017>())
        controller->canControl = false;
    Ref<SceneObject> truck = scene().findWithTag(kPlayerTag);
    stopTruckControl(*truck);
    truck->component<RigidBody>()->isKinematic = true;
}

Routine FinishTrigger::Wait() {
    co_await waitSeconds(kMenuDelay);
    LevelCleared();
    VantoAdManager::showVantoVideoAd();
    FinishMenu->setActive(true);
}

void FinishTrigger::LevelCleared() {
    PreferenceStore& store = engine().prefs();
    // Free mode leaves "CurrentLevelID" as the last level chosen; finishing there must not
    // clear that level.
    if (store.readInt(keys::kLevelID) == 0) return;
    int cleared = store.readInt(keys::kLevelCleared);
    int current = store.readInt(keys::kCurrentLevelID);
    int count = store.readInt(keys::kLevelClearedCount);
    // Replaying an earlier level changes nothing: with 5 stored, finishing level 3 or 5 returns
    // here, while level 6 stores 6 and adds one to the count.
    if (cleared >= current) return;
    // The count stops at the largest int, since signed overflow is undefined.
    if (count < std::numeric_limits<int>::max()) ++count;
    (void)store.writeInt(keys::kLevelCleared, current);
    (void)store.writeInt(keys::kLevelClearedCount, count);
    logLine(std::string(kLevelClearedLog) + std::to_string(count));
}

} // namespace hh
