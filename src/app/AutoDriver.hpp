#pragma once

#include "app/PathFollower.hpp"
#include "platform/core/Ref.hpp"
#include "platform/input/InputBackend.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace hh {

class DrivePath;
class ItemManager;
class Engine;
class Scene;
class SceneObject;
class ShowObjective;

/// Which key of an axis to hold this frame (-1 the minus key, 0 none, +1 the plus key) to
/// bring the axis from `current` nearest to `wanted` after `seconds`, as the named axes ramp
/// (InputAxes).
int chooseAxisKey(float current, float wanted, float seconds);

/// The path's speeds for a truck whose tyres grip `grip` times as hard as the ones the
/// path's speeds are set for (grip 1): it takes bends at `grip` times the sideways pull, and
/// its cruise speed and the corner speed it slows to for bends and descents are `grip` times
/// the path's. A grip that is not a positive number leaves the path's speeds.
DriveTuning tuningForGrip(DriveTuning pathTuning, float grip);

/// The autopilot of headless runs: drives the player's truck along the scene's DrivePath
/// through the keyboard only, as a player would (the arrow keys, the space bar, R to select
/// reverse where the truck's input needs it), closes the objective panel when it shows, backs
/// up and tries again when it makes no progress, and lets go once the level has an outcome.
/// Its speeds are the path's, fitted to the grip of the truck's tyres (tuningForGrip).
class AutoDriver : public InputBackend {
public:
    /// Seconds of game time it keeps the game running after the outcome, so that what the
    /// level does after it (progress saved 1.5 s after the finish) is done.
    static constexpr float kAfterOutcome = 2.5f;
    /// Frames it waits at most after the outcome (a fall freezes game time).
    static constexpr int kAfterOutcomeFrames = 240;

    explicit AutoDriver(DriveTuning tuning = {});
    ~AutoDriver() override;

    /// The engine whose scene it drives; the engine owns the driver and outlives its use.
    void attach(Engine& engine) { engine_ = &engine; }
    void poll(InputDevices devices, std::uint64_t frame) override;

    /// True once the level has an outcome and the time after it has passed.
    bool done() const { return done_; }
    /// The closing line: "result: finished time 84.20 coins 6000 fuel 57"; "unfinished"
    /// while the level has no outcome.
    std::string resultLine() const;
    /// Metres along the path, and how often it backed up (traces, tests).
    float progress() const { return follower_ ? follower_->progress() : 0; }
    int retries() const { return follower_ ? follower_->retries() : 0; }

private:
    void findScene();
    void fitToTruck(const SceneObject& truck);
    void closeObjective();
    void press(Keyboard& keyboard, const DriveCommand& command, float seconds);

    DriveTuning tuning_;
    Engine* engine_ = nullptr;     ///< not owned
    const Scene* scene_ = nullptr; ///< the scene last driven (compared, never used)
    Ref<DrivePath> path_;
    Ref<SceneObject> truck_;
    Ref<ItemManager> run_;
    Ref<ShowObjective> objective_;
    bool pedalInput_ = false;      ///< its input reads throttle as on/off and reverses on R
    bool reverseSelected_ = false; ///< R pressed an odd number of times in this scene
    bool fitted_ = false;          ///< the speeds are fitted to this scene's truck
    std::optional<PathFollower> follower_;
    double sceneStart_ = 0; ///< game time when this scene was first seen
    double now_ = 0;
    std::optional<double> outcomeAt_;
    int framesSinceOutcome_ = 0;
    bool done_ = false;
    // What the level run showed last.
    int outcome_ = 0;
    float runTime_ = 0;
    int coins_ = 0;
    int fuel_ = 0;
};

} // namespace hh
