#include "level/ItemManager.hpp"

#include "ads/VantoAdManager.hpp"
#include "level/ClockText.hpp"
#include "level/FailurePanel.hpp"
#include "level/ShowObjective.hpp"
#include "level/Tags.hpp"
#include "level/TruckControl.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "progress/Coins.hpp"
#include "progress/ProgressKeys.hpp"

#include <cstdio>
#include <limits>
#include <string>

namespace hh {

namespace {

/// The key of a best-time family for the level chosen now ("LevelID" read at each use).
std::string levelKey(const PreferenceStore& store, std::string_view prefix) {
    return familyKey(prefix, store.readInt(keys::kLevelID));
}

} // namespace

void ItemManager::describeFields(Fields& f) {
    f.field<&ItemManager::TotalScore>(*this)
        .field<&ItemManager::ScoreText>(*this)
        .field<&ItemManager::FinishMenuText>(*this)
        .field<&ItemManager::FuelSlider>(*this)
        .field<&ItemManager::FuelText>(*this)
        .field<&ItemManager::TotalFuel>(*this)
        .field<&ItemManager::FualInterval>(*this, FieldRange{0})
        .field<&ItemManager::Alarm>(*this)
        .field<&ItemManager::finishMenu>(*this)
        .field<&ItemManager::timerText>(*this)
        .field<&ItemManager::bestTime>(*this)
        .field<&ItemManager::currentTime>(*this)
        .field<&ItemManager::startTime>(*this)
        .field<&ItemManager::textTime>(*this)
        .field<&ItemManager::minutes>(*this)
        .field<&ItemManager::seconds>(*this);
}

void ItemManager::onStart() {
    startRoutine(runStart());
}

void ItemManager::onFrame() {
    TimeUP();
}

void ItemManager::onDestroyed() {
    // What the run could not save yet is saved as the level is left.
    if (hasObject()) savePending();
}

Routine ItemManager::runStart() {
    TotalScore = currentCoins(engine().prefs());
    savedScore_ = TotalScore;
    ScoreText->text = std::to_string(TotalScore);
    FuelSlider->setValue(static_cast<float>(TotalFuel));
    // With an objective to read first, the truck is held until its panel is closed, and the
    // clock and the fuel wait for that too (ShowObjective starts them).
    if (!scene().findComponent<ShowObjective>()) startDriving();
    for (;;) {
        co_await waitSeconds(kSaveInterval);
        savePending();
    }
}

Status ItemManager::saveBalance() {
    // What the run earned (or lost) since the balance was last saved is added to the saved
    // balance, never the balance itself written back: another game on the same data folder
    // may have spent or earned coins meanwhile.
    const std::int64_t earned = std::int64_t{TotalScore} - savedScore_;
    if (earned == 0) return {};
    PreferenceStore& store = engine().prefs();
    Status saved = addSavedCoins(store, earned);
    // Not saved this time (the store has said why): the coins stay earned and are added at
    // the next save. A store that cannot save at all took them in memory.
    if (!saved && store.canSave()) return saved;
    TotalScore = store.readInt(keys::kCoins);
    savedScore_ = TotalScore;
    return saved;
}

void ItemManager::AddScore(std::int32_t value) {
    pickedUp_ += value;
    addToBalance(value);
}

void ItemManager::addToBalance(std::int32_t value) {
    TotalScore = addCoins(TotalScore, value);
    // Saved at once, so that leaving the level straight after a pickup keeps its coins.
    (void)saveBalance();
    ScoreText->text = std::to_string(TotalScore);
}

void ItemManager::startDriving() {
    if (driving_ || !hasObject()) return;
    driving_ = true;
    startTime = static_cast<float>(engine().time().gameTime);
    startRoutine(FuelValue());
}

double ItemManager::runSeconds() const {
    return hasObject() && driving_ ? engine().time().gameTime - startTime : 0.0;
}

void ItemManager::TimeUP() {
    // The clock stops at the outcome, at the time the finish and failure panels show.
    if (outcome_ != LevelOutcome::None) return;
    ClockReading clock = readClock(runSeconds());
    minutes = clock.minutes;
    seconds = clock.seconds;
    textTime = std::move(clock.text);
    timerText->text = textTime;
}

Routine ItemManager::FuelValue() {
    for (;;) {
        co_await waitSeconds(FualInterval);
        // A run that has ended (at the finish, in a fall) uses no more fuel, so a cleared
        // level never turns into a failed one.
        if (outcome_ != LevelOutcome::None) co_return;
        // At the lowest value one more subtraction would overflow, which is undefined for a signed
        // integer, so the count stays there.
        if (TotalFuel > std::numeric_limits<std::int32_t>::min()) --TotalFuel;
        FuelSlider->setValue(static_cast<float>(TotalFuel));
        // The number is read back from the gauge instead of TotalFuel, so the label and the gauge
        // agree.
        FuelText->text = plainNumber(FuelSlider->value());
        // An exactly empty tank still drives. From 100 units at 0.3 s a tick with no refill, tick
        // 100 leaves 0 and tick 101 leaves -1, so the run fails after about 30.3 s.
        if (TotalFuel < 0) {
            runOutOfFuel();
            co_return;
        }
    }
}

void ItemManager::runOutOfFuel() {
    if (!decideOutcome(LevelOutcome::MissionFailed)) return;
    VantoAdManager::showVantoVideoAd();
    (void)saveBalance();
    FinishMenuText->text = kMissionFailed;
    if (Ref<FailurePanel> panel = finishMenu->component<FailurePanel>())
        panel->show(kOutOfFuel, *this);
    else
        finishMenu->setActive(true);
    if (auto truck = scene().findWithTag(kPlayerTag)) stopTruckControl(*truck);
    engine().setTimeScale(kFuelOutTimeScale);
}

void ItemManager::SaveBestTime() {
    // The store logs a change it could not save; the finish menu shows the time either way,
    // and the time as it is now is tried again later (the clock runs on after the finish).
    PreferenceStore& store = engine().prefs();
    bestTimePending_ = !keepBestTime(minutes, seconds) && store.canSave();
    pendingMinutes_ = minutes;
    pendingSeconds_ = seconds;
}

void ItemManager::savePending() {
    (void)saveBalance();
    if (bestTimePending_) {
        bestTimePending_ =
            !keepBestTime(pendingMinutes_, pendingSeconds_) && engine().prefs().canSave();
    }
}

Status ItemManager::keepBestTime(float minutesTaken, float secondsTaken) {
    PreferenceStore& store = engine().prefs();
    // The level is this session's choice; the times are the file's as they stand now, so a
    // better time another game saved meanwhile is not written over with a worse one.
    const std::string first = levelKey(store, keys::kFirst);
    const std::string minutesKey = levelKey(store, keys::kMinutes);
    const std::string secondsKey = levelKey(store, keys::kSeconds);
    return store.update([&](PreferenceEdit& saved) {
        if (saved.readInt(first) != keys::kYes) {
            saved.writeFloat(minutesKey, minutesTaken);
            saved.writeFloat(secondsKey, secondsTaken);
            saved.writeInt(first, keys::kYes);
            return;
        }
        if (saved.readFloat(minutesKey) == minutesTaken &&
            secondsTaken < saved.readFloat(secondsKey))
            saved.writeFloat(secondsKey, secondsTaken);
        if (minutesTaken < saved.readFloat(minutesKey)) {
            saved.writeFloat(minutesKey, minutesTaken);
            saved.writeFloat(secondsKey, secondsTaken);
        }
    });
}

std::string ItemManager::ReadBestTime() const {
    const PreferenceStore& store = engine().prefs();
    return finishTimeText(store.readFloat(levelKey(store, keys::kMinutes)),
                          store.readFloat(levelKey(store, keys::kSeconds)));
}

std::string ItemManager::ReadCurrentTIme() const {
    return finishTimeText(minutes, seconds);
}

bool ItemManager::decideOutcome(LevelOutcome outcome) {
    // None is refused as well, since accepting it would report a decision while leaving the run
    // open.
    if (outcome_ != LevelOutcome::None || outcome == LevelOutcome::None) return false;
    outcome_ = outcome;
    outcomeTime_ = static_cast<float>(runSeconds());
    switch (outcome) {
    case LevelOutcome::Finished: {
        char line[64];
        // snprintf stops at the buffer's size, so an unusually long number is cut short and cannot
        // overrun the line.
        std::snprintf(line, sizeof line, "level: finished in %.2f s",
                      static_cast<double>(outcomeTime_));
        logLine(line);
        break;
    }
    case LevelOutcome::MissionFailed:
        logLine("level: mission failed");
        break;
    case LevelOutcome::Fell:
        logLine("level: fell");
        break;
    // Already refused above; listed so that the switch names every outcome.
    case LevelOutcome::None:
        break;
    }
    return true;
}

} // namespace hh
