/*
 * Walks a list of screens one step at a time, counting frames: wait for the screen, let it settle,
 * name a picture, click, move on. Past the last step it only names pictures of the drive. The two
 * hooks work in turn: afterFrame sets the frame of a click, and afterInput makes that click and
 * moves to the next step. The first failure stops both for good.
 */
#include "app/AttractDemo.hpp"

#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/headless/UiScript.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <cstdio>

namespace hh {

namespace {

bool shown(const Scene& scene, const std::string& name) {
    for (const auto& o : scene.objects())
        if (o->alive() && o->name() == name && o->activeInHierarchy()) return true;
    return false;
}

} // namespace

std::vector<AttractDemo::Step> AttractDemo::firstRun() {
    return {
        {"Splash", "", "splash", 120},
        {"MainMenu", "LevelsButton", "main-menu"},
        {"MainMenu", "Level1Button", "level-choice"},
        {"MainMenu", "NextButton", "garage"},
        {"MainMenu", "PrevButton", "garage-second-truck", 60},
        {"MainMenu", "PlayButton", "garage-first-truck", 60},
        {"Level1", "", "level-start", 150},
    };
}

AttractDemo::AttractDemo(std::filesystem::path dir, std::vector<Step> steps)
    : dir_(std::move(dir)), steps_(std::move(steps)) {}

std::filesystem::path AttractDemo::file(const std::string& what) const {
    char name[96];
    // Numbered one past the pictures already counted, so shots_ goes up only after the name is
    // made: with none counted, "splash" gives 01-splash.png.
    std::snprintf(name, sizeof name, "%02d-%s.png", shots_ + 1, what.c_str());
    return dir_ / name;
}

void AttractDemo::afterInput(Engine& engine) {
    if (!clickAt_ || engine.time().frame < *clickAt_ || !failure_.empty()) return;
    const std::string& name = steps_[step_].click;
    Status clicked = UiScript::clickNow(engine, name);
    logLine("attract: click " + name + (clicked ? "" : ": " + clicked.error()));
    if (!clicked) failure_ = "attract: could not click " + name + ": " + clicked.error();
    clickAt_.reset();
    readyAt_.reset();
    waitingSince_ = 0;
    ++step_;
}

void AttractDemo::afterFrame(Engine& engine) {
    // A picture request lasts for one frame, so the caller has to read it before this call.
    nextShot_.reset();
    if (!failure_.empty() || clickAt_) return;
    const std::uint64_t frame = engine.time().frame;
    if (step_ >= steps_.size()) { // the drive: a picture every few seconds
        if (frame - lastDriveShot_ >= kDriveShotFrames) {
            nextShot_ = file("drive");
            ++shots_;
            lastDriveShot_ = frame;
        }
        return;
    }
    const auto ready = [&](const Step& s) {
        return engine.activeSceneName() == s.scene &&
               (s.click.empty() || shown(engine.scene(), s.click));
    };
    // A look at a screen the game has already left (a start scene that is not the one
    // expected) is passed over once the next screen is up.
    while (step_ + 1 < steps_.size() && steps_[step_].click.empty() && !ready(steps_[step_]) &&
           ready(steps_[step_ + 1])) {
        logLine("attract: no " + steps_[step_].scene + " to show");
        ++step_;
        waitingSince_ = 0;
        readyAt_.reset();
    }
    const Step& s = steps_[step_];
    if (waitingSince_ == 0) waitingSince_ = frame;
    if (!ready(s)) {
        // Settling has to be unbroken: a screen that goes away starts its count again, while the
        // give-up count runs on.
        readyAt_.reset();
        if (frame - waitingSince_ > static_cast<std::uint64_t>(kGiveUpFrames))
            failure_ = "attract: gave up waiting for " +
                       (s.click.empty() ? "the scene " + s.scene : s.click + " in " + s.scene);
        return;
    }
    if (!readyAt_) readyAt_ = frame;
    if (frame < *readyAt_ + static_cast<std::uint64_t>(s.settleFrames)) return;
    nextShot_ = file(s.shot);
    ++shots_;
    if (!s.click.empty()) {
        // With a screen first seen at frame 200 and 45 frames to settle, the picture is asked for
        // at 245, frame 246 is kept and the click falls in 247.
        clickAt_ = frame + 2; // after the next frame, the one kept
        return;
    }
    readyAt_.reset();
    waitingSince_ = 0;
    // The drive's interval counts from the kept frame. The next call comes at least one frame
    // later, so the unsigned difference does not wrap.
    lastDriveShot_ = frame + 1;
    ++step_;
}

} // namespace hh
