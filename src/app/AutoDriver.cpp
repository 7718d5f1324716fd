#include "app/AutoDriver.hpp"

#include "level/DrivePath.hpp"
#include "level/ItemManager.hpp"
#include "level/ShowObjective.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/InputAxes.hpp"
#include "platform/input/Keyboard.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hh {

namespace {

/// The axis ramp of InputAxes for one key choice: -1, 0 or +1.
float rampAxis(float value, int key, float seconds) {
    float target = static_cast<float>(key);
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
    float rate = target == 0 ? InputAxes::kGravity : InputAxes::kSensitivity;
    float step = rate * seconds;
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

const char* outcomeWord(LevelOutcome o) {
    switch (o) {
    case LevelOutcome::Finished:
        return "finished";
    case LevelOutcome::MissionFailed:
        return "mission-failed";
    case LevelOutcome::Fell:
        return "fell";
    case LevelOutcome::None:
        break;
    }
    return "unfinished";
}

} // namespace

int chooseAxisKey(float current, float wanted, float seconds) {
    int best = 0;
    float bestMiss = INFINITY;
    for (int key : {0, 1, -1}) {
        float miss = std::abs(rampAxis(current, key, seconds) - wanted);
        if (miss < bestMiss - 1e-6f) {
            bestMiss = miss;
            best = key;
        }
    }
    return best;
}

DriveTuning tuningForGrip(DriveTuning t, float grip) {
    if (!(grip > 0) || !std::isfinite(grip)) return t;
    t.lateralAccel *= grip;
    t.cruiseSpeed *= grip;
    t.cornerSpeed *= grip;
    return t;
}

AutoDriver::AutoDriver(DriveTuning tuning) : tuning_(tuning) {}

AutoDriver::~AutoDriver() = default;

void AutoDriver::findScene() {
    Scene& scene = engine_->scene();
    scene_ = &scene;
    path_ = scene.findComponent<DrivePath>();
    follower_.reset();
    truck_.reset();
    run_.reset();
    objective_.reset();
    pedalInput_ = false;
    reverseSelected_ = false;
    fitted_ = false;
    sceneStart_ = now_ - engine_->time().lastFrameTime; // it ran the whole frame
    if (!path_) return;
    DriveTuning tuning = tuning_;
    tuning.cruiseSpeed = path_->cruiseSpeed;
    tuning.cornerSpeed = path_->cornerSpeed;
    follower_.emplace(path_->points(), tuning);
}

void AutoDriver::fitToTruck(const SceneObject& truck) {
    fitted_ = true;
    // The weakest of its own tyres across the road (a towed trailer's wheels do not count):
    // that is what holds it in a bend.
    Ref<RigidBody> body = truck.component<RigidBody>();
    float grip = INFINITY;
    for (const Ref<Wheel>& wheel : truck.componentsInChildren<Wheel>())
        if (!body || wheel->attachedRigidBody().get() == body.get())
            grip = std::min(grip, wheel->sidewaysFriction.extremumValue);
    if (!std::isfinite(grip)) return;
    DriveTuning tuning = tuning_;
    tuning.cruiseSpeed = path_->cruiseSpeed;
    tuning.cornerSpeed = path_->cornerSpeed;
    follower_.emplace(path_->points(), tuningForGrip(tuning, grip));
}

void AutoDriver::closeObjective() {
    // The panel's close button calls this, so the autopilot does what a tap on it would.
    if (!objective_) objective_ = engine_->scene().findComponent<ShowObjective>();
    if (objective_ && objective_->objectivePanal && objective_->objectivePanal->activeSelf())
        objective_->closeButton();
}

void AutoDriver::poll(InputDevices devices, std::uint64_t) {
    Keyboard& keyboard = devices.keyboard;
    keyboard.releaseAll();
    if (!engine_) return;
    now_ = engine_->time().gameTime;
    Scene& scene = engine_->scene();
    if (&scene != scene_ || (follower_ && !path_)) findScene();
    if (!run_) run_ = scene.findComponent<ItemManager>();
    if (ItemManager* run = run_.get()) {
        outcome_ = static_cast<int>(run->outcome());
        coins_ = run->TotalScore;
        fuel_ = run->TotalFuel;
        runTime_ = run->outcome() != LevelOutcome::None ? run->outcomeTime()
                                                        : static_cast<float>(run->runSeconds());
        if (run->outcome() != LevelOutcome::None && !outcomeAt_) outcomeAt_ = now_;
    } else {
        runTime_ = static_cast<float>(now_ - sceneStart_);
    }
    if (outcomeAt_) {
        ++framesSinceOutcome_;
        done_ = now_ - *outcomeAt_ >= kAfterOutcome || framesSinceOutcome_ >= kAfterOutcomeFrames;
        return; // hands off: the level is over
    }
    closeObjective();
    if (!follower_) return;
    // The truck is the player's once the run is under way (the objective read).
    if (run_ && !run_->driving()) return;

    if (!truck_ || !truck_->activeInHierarchy()) {
        truck_ = scene.findWithTag("Player");
        if (!truck_) return;
        // The level-play controller takes its throttle from InputSystem, which reads the
        // key as on or off and selects reverse with R; the other reads the axis itself.
        pedalInput_ = static_cast<bool>(truck_->component<VehicleController2017>());
        // Fitted once, before the first command: a follower under way keeps its speeds.
        if (!fitted_ && follower_->progress() == 0 && follower_->retries() == 0)
            fitToTruck(*truck_);
    }

    const Transform& t = truck_->transform();
    DrivePose pose;
    pose.position = t.position();
    pose.forward = t.forward();
    if (auto body = truck_->component<RigidBody>())
        pose.speed = dot(body->velocity(), pose.forward);
    float seconds = engine_->time().lastFrameTime;
    DriveCommand command = follower_->update(pose, seconds);
    press(keyboard, command, seconds > 0 ? seconds : engine_->fixedFrameTime());
}

void AutoDriver::press(Keyboard& keyboard, const DriveCommand& c, float seconds) {
    const InputAxes& axes = engine_->axes();
    // The keys the player bound to each action, as a player would press them.
    const DrivingKeys& bound = engine_->drivingKeys();
    auto down = [&](DrivingAction a) { keyboard.setDown(bound.keys(a).front(), true); };
    using A = DrivingAction;
    int steerKey = chooseAxisKey(axes.get("Horizontal"), c.steer, seconds);
    if (steerKey > 0) down(A::SteerRight);
    if (steerKey < 0) down(A::SteerLeft);
    if (c.brake) {
        down(A::HandBrake);
        return;
    }
    if (pedalInput_) {
        // On/off throttle; reverse is selected with R, then the same key drives backwards.
        bool wantReverse = c.throttle < 0;
        if (wantReverse != reverseSelected_) {
            down(A::Reverse);
            reverseSelected_ = wantReverse;
        }
        if (std::abs(c.throttle) > 0.15f) down(A::Throttle);
        return;
    }
    int throttleKey = chooseAxisKey(axes.get("Vertical"), c.throttle, seconds);
    if (throttleKey > 0) down(A::Throttle);
    if (throttleKey < 0) down(A::Brake);
}

std::string AutoDriver::resultLine() const {
    char line[160];
    std::snprintf(line, sizeof line, "result: %s time %.2f coins %d fuel %d",
                  outcomeWord(static_cast<LevelOutcome>(outcome_)), runTime_, coins_, fuel_);
    return line;
}

} // namespace hh
