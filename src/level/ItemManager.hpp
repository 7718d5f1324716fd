#pragma once

#include "ads/CoinBalance.hpp"
#include "level/LevelOutcome.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Result.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

/// The bookkeeping of one drive through a level: the coin balance (the player's whole
/// balance; what it gains or loses is saved as it changes), the fuel that drains with game time,
/// the running clock, the level's best time, and the run's one outcome. The clock and the fuel
/// start when the player can drive: at once, or when the level's objective panel is closed
/// (`ShowObjective`); the clock stops at the outcome.
class ItemManager : public Component, public CoinBalance {
public:
    static constexpr std::string_view kType = "ItemManager";
    static constexpr std::string_view kMissionFailed = "Mission Failed";
    static constexpr std::string_view kOutOfFuel = "Out of fuel";
    /// Time scale of the slow motion after the fuel runs out.
    static constexpr float kFuelOutTimeScale = 0.4343f;
    /// Seconds of game time between the periodic saves of the balance.
    static constexpr float kSaveInterval = 3;

    std::int32_t TotalScore = 0;  ///< the coin balance; loaded from "Coins" at the run start
    Ref<Label> ScoreText;         ///< shows TotalScore
    Ref<Label> FinishMenuText;    ///< the finish menu's title
    Ref<Slider> FuelSlider;       ///< fuel gauge; its range comes from the scene
    Ref<Label> FuelText;          ///< the gauge's value as a number
    std::int32_t TotalFuel = 100; ///< fuel units left; 1 used per tick
    float FualInterval = 0.3f;    ///< seconds of game time per fuel tick, read before each
    Ref<AudioSource> Alarm;       ///< played by the cargo drop-off when the truck enters it
    Ref<SceneObject> finishMenu;  ///< shown when the fuel runs out (a `FailurePanel` is filled)
    Ref<Label> timerText;         ///< running clock, MM:SS
    Ref<Label> bestTime;          ///< finish menu: the level's best time
    Ref<Label> currentTime;       ///< finish menu: this run's time
    float startTime = 0;          ///< game time at which the driving started, seconds
    std::string textTime;         ///< the clock text last shown
    float minutes = 0;            ///< whole minutes elapsed
    float seconds = 0;            ///< whole seconds within the minute, 0..59

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void onDestroyed() override;

    /// Coins picked up on the way (a pickup, the cargo at its drop-off): added (saturating)
    /// to the balance, shown and saved at once, and counted as the run's own.
    void AddScore(std::int32_t value);
    /// Saves what the balance gained or lost since it was last saved, added to the balance
    /// the store holds now (so a change another game made meanwhile stays), and takes that
    /// balance. On a failure to save, the difference waits for the next save. The periodic
    /// save, AddScore and the finish call it; the label is AddScore's to refresh.
    Status saveBalance();
    /// An advertising reward paid during the run: added and saved as a pickup is, but not
    /// counted as picked up.
    void payCoins(std::int32_t amount) override { addToBalance(amount); }
    /// Updates the clock from the game time (every frame until the outcome).
    void TimeUP();
    /// Records this run's minutes and seconds as the level's best time when they are better
    /// (fewer minutes, or as many and fewer seconds); the first finish records any time. A
    /// time the store could not save is tried again with the periodic save and when the
    /// level is left.
    void SaveBestTime();

    /// The stored best time of the level chosen by "LevelID", "MM:SS" (00:00 when none).
    std::string ReadBestTime() const;
    /// This run's clock as of its last update, "MM:SS".
    std::string ReadCurrentTIme() const;
    /// The fuel drain: one unit every FualInterval seconds until the tank is below empty
    /// (the mission fails) or the run has ended otherwise.
    Routine FuelValue();

    /// Starts the clock and the fuel drain (once): the player can drive now.
    void startDriving();
    /// Whether the clock and the fuel run (the player can drive).
    bool driving() const { return driving_; }
    /// Seconds of game time since the driving started (0 before).
    double runSeconds() const;
    /// Coins picked up during this run (`AddScore`): neither the finish's reward nor an
    /// advertising reward.
    std::int64_t pickedUp() const { return pickedUp_; }
    /// The run's outcome so far (None while it runs).
    LevelOutcome outcome() const { return outcome_; }
    /// Seconds of run time at which the outcome was decided.
    float outcomeTime() const { return outcomeTime_; }
    /// Decides the outcome, unless one was decided already: true when this one stands. The
    /// outcome that stands is logged once ("level: finished in 31.25 s", "level: mission
    /// failed", "level: fell").
    bool decideOutcome(LevelOutcome outcome);

private:
    Routine runStart();
    /// Adds coins (saturating) to the balance, saves it at once and shows it.
    void addToBalance(std::int32_t value);
    void runOutOfFuel();
    /// Keeps `minutesTaken` and `secondsTaken` as the best time if better than the one saved
    /// now, in one change; says whether the store saved it.
    Status keepBestTime(float minutesTaken, float secondsTaken);
    /// Saves what is still to be saved: the balance, a best time not yet saved.
    void savePending();

    bool bestTimePending_ = false; ///< a best time the store could not save yet
    float pendingMinutes_ = 0;     ///< ... its minutes and seconds, as at the finish
    float pendingSeconds_ = 0;

    std::int32_t savedScore_ = 0; ///< the balance as last read from or saved to the store
    LevelOutcome outcome_ = LevelOutcome::None;
    bool driving_ = false;
    std::int64_t pickedUp_ = 0; ///< coins AddScore added during this run
    float outcomeTime_ = 0;
};

} // namespace hh
