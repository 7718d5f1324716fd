#include "level/FinishTrigger.hpp"

#include "ads/VantoAdManager.hpp"
#include "level/FinishPanel.hpp"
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
    if (store.has(keys::kLevelCleared) && store.has(keys::kLevelClearedCount)) return;
    // Missing in the file, not only in memory: a count another game saved meanwhile stays.
    (void)store.update([](PreferenceEdit& saved) {
        if (!saved.has(keys::kLevelCleared)) saved.writeInt(keys::kLevelCleared, 0);
        if (!saved.has(keys::kLevelClearedCount)) saved.writeInt(keys::kLevelClearedCount, 0);
    });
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
    if (FinishMenu)
        if (Ref<FinishPanel> panel = FinishMenu->component<FinishPanel>()) panel->fill(*manager);
    // A balance not saved now is tried again by the run's periodic save.
    (void)manager->saveBalance();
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
    levelPending_ = true;
    startRoutine(keepTrying());
    VantoAdManager::showVantoVideoAd();
    FinishMenu->setActive(true);
}

bool FinishTrigger::saveLevel() {
    // A store that cannot save keeps nothing, however often it is asked.
    if (levelPending_ && (clearLevel() || !engine().prefs().canSave())) levelPending_ = false;
    return !levelPending_;
}

Routine FinishTrigger::keepTrying() {
    while (!saveLevel())
        co_await waitSeconds(kRetryDelay);
}

void FinishTrigger::onDestroyed() {
    // Leaving the level (or the game) before the next try: one more, now.
    (void)saveLevel();
}

void FinishTrigger::LevelCleared() {
    (void)clearLevel(); // the store logs a change it could not save
}

Status FinishTrigger::clearLevel() {
    PreferenceStore& store = engine().prefs();
    // Free mode leaves "CurrentLevelID" as the last level chosen; finishing there must not
    // clear that level.
    if (store.readInt(keys::kLevelID) == 0) return {};
    // The level played is this session's choice; what is cleared is the file's as it stands,
    // so two games finishing at once count two levels, not one.
    const int current = store.readInt(keys::kCurrentLevelID);
    int count = -1;
    const Status saved = store.update([&](PreferenceEdit& file) {
        count = -1;
        if (file.readInt(keys::kLevelCleared) >= current) return;
        count = file.readInt(keys::kLevelClearedCount);
        if (count < std::numeric_limits<int>::max()) ++count;
        file.writeInt(keys::kLevelCleared, current);
        file.writeInt(keys::kLevelClearedCount, count);
    });
    // A change that could not be saved is logged by the store, and cleared nothing.
    if (count >= 0 && (saved || !store.canSave()))
        logLine(std::string(kLevelClearedLog) + std::to_string(count));
    return saved;
}

} // namespace hh
