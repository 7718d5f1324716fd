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

Routine ItemManager::runStart() {
    TotalScore = engine().prefs().readInt(keys::kCoins);
    startScore_ = TotalScore;
    ScoreText->text = std::to_string(TotalScore);
    FuelSlider->setValue(static_cast<float>(TotalFuel));
    // With an objective to read first, the truck is held until its panel is closed, and the
    // clock and the fuel wait for that too (ShowObjective starts them).
    if (!scene().findComponent<ShowObjective>()) startDriving();
    for (;;) {
        co_await waitSeconds(kSaveInterval);
        saveScore();
    }
}

void ItemManager::saveScore() {
    PreferenceStore& store = engine().prefs();
    // A write to the file waits for the disk (milliseconds); a balance already saved needs
    // none, so the periodic save costs nothing while nothing changes.
    if (store.has(keys::kCoins) && store.readInt(keys::kCoins) == TotalScore) return;
    // The store logs a write it could not keep; the run goes on with the balance it has.
    (void)store.writeInt(keys::kCoins, TotalScore);
}

void ItemManager::AddScore(std::int32_t value) {
    TotalScore = addCoins(TotalScore, value);
    ScoreText->text = std::to_string(TotalScore);
    // Saved at once, so that leaving the level straight after a pickup keeps its coins.
    saveScore();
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
        if (TotalFuel > std::numeric_limits<std::int32_t>::min()) --TotalFuel;
        FuelSlider->setValue(static_cast<float>(TotalFuel));
        FuelText->text = plainNumber(FuelSlider->value());
        if (TotalFuel < 0) {
            runOutOfFuel();
            co_return;
        }
    }
}

void ItemManager::runOutOfFuel() {
    if (!decideOutcome(LevelOutcome::MissionFailed)) return;
    VantoAdManager::showVantoVideoAd();
    saveScore();
    FinishMenuText->text = kMissionFailed;
    if (Ref<FailurePanel> panel = finishMenu->component<FailurePanel>())
        panel->show(kOutOfFuel, *this);
    else
        finishMenu->setActive(true);
    if (auto truck = scene().findWithTag(kPlayerTag)) stopTruckControl(*truck);
    engine().setTimeScale(kFuelOutTimeScale);
}

void ItemManager::SaveBestTime() {
    PreferenceStore& store = engine().prefs();
    if (store.readInt(levelKey(store, keys::kFirst)) != keys::kYes) {
        (void)store.writeFloat(levelKey(store, keys::kMinutes), minutes);
        (void)store.writeFloat(levelKey(store, keys::kSeconds), seconds);
        (void)store.writeInt(levelKey(store, keys::kFirst), keys::kYes);
        return;
    }
    if (store.readFloat(levelKey(store, keys::kMinutes)) == minutes &&
        seconds < store.readFloat(levelKey(store, keys::kSeconds)))
        (void)store.writeFloat(levelKey(store, keys::kSeconds), seconds);
    if (minutes < store.readFloat(levelKey(store, keys::kMinutes))) {
        (void)store.writeFloat(levelKey(store, keys::kMinutes), minutes);
        (void)store.writeFloat(levelKey(store, keys::kSeconds), seconds);
    }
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
    if (outcome_ != LevelOutcome::None || outcome == LevelOutcome::None) return false;
    outcome_ = outcome;
    outcomeTime_ = static_cast<float>(runSeconds());
    switch (outcome) {
    case LevelOutcome::Finished: {
        char line[64];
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
    case LevelOutcome::None:
        break;
    }
    return true;
}

} // namespace hh
