#include "level/run/RunReplay.hpp"

#include "level/ClockText.hpp"
#include "level/FinishTrigger.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace hh {

void RunReplay::describeFields(Fields& f) {
    f.operation<&RunReplay::Play>(*this).operation<&RunReplay::Stop>(*this);
    f.field<&RunReplay::recorder>(*this)
        .field<&RunReplay::finishMenu>(*this)
        .field<&RunReplay::failedMenu>(*this)
        .field<&RunReplay::hud>(*this)
        .field<&RunReplay::replayPanel>(*this)
        .field<&RunReplay::replayText>(*this);
}

void RunReplay::onStart() {
    if (!recorder) recorder = scene().findComponent<RunRecorder>();
}

void RunReplay::Play() {
    if (playing_ || !recorder || !recorder->complete() || !recorder->truck()) return;
    const RunRecording& run = recorder->recording();
    if (run.steps.empty()) return;
    SceneObject& truck = *recorder->truck();
    Ref<RigidBody> body = truck.component<RigidBody>();
    savedPosition_ = truck.transform().position();
    savedRotation_ = truck.transform().rotation();
    savedKinematic_ = body && body->isKinematic;
    savedTimeScale_ = engine().time().timeScale;
    // Held by its transform, the body takes the replayed poses (and their speed, which the
    // chase camera reads) and pushes nothing.
    if (body) body->isKinematic = true;
    settleSteps_ = 0;
    engine().setTimeScale(1);
    menu_ = failedMenu && failedMenu->activeSelf() ? failedMenu : finishMenu;
    if (menu_) menu_->setActive(false);
    for (int i = 0; i < hud.size(); ++i)
        if (hud[i]) hud[i]->setActive(false);
    if (replayPanel) replayPanel->setActive(true);
    playing_ = true;
    time_ = run.steps.front().time;
    showAt(time_);
}

void RunReplay::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (recorder && recorder->truck()) {
        SceneObject& truck = *recorder->truck();
        truck.transform().setPosition(savedPosition_);
        truck.transform().setRotation(savedRotation_);
        // A step or two held in place before the body is let go, so the jump back is not
        // taken for a speed.
        settleSteps_ = 2;
    }
    if (replayPanel) replayPanel->setActive(false);
    for (int i = 0; i < hud.size(); ++i)
        if (hud[i]) hud[i]->setActive(true);
    if (menu_) menu_->setActive(true);
    engine().setTimeScale(savedTimeScale_);
}

void RunReplay::onPhysicsStep() {
    if (settleSteps_ > 0 && --settleSteps_ == 0 && recorder && recorder->truck()) {
        Ref<RigidBody> body = recorder->truck()->component<RigidBody>();
        const ItemManager* run = recorder->manager.get();
        // The finish freezes the truck a while after it; a replay over that moment leaves
        // it frozen.
        const bool frozen = run && run->outcome() == LevelOutcome::Finished &&
                            run->runSeconds() >= run->outcomeTime() + FinishTrigger::kFreezeDelay;
        if (body) body->isKinematic = savedKinematic_ || frozen;
    }
    if (!playing_) return;
    time_ += engine().time().physicsStep();
    const RunRecording& run = recorder->recording();
    if (time_ > run.steps.back().time + kEndHold) {
        Stop();
        return;
    }
    showAt(time_);
}

void RunReplay::onAfterFrame() {
    if (!playing_ || !recorder) return;
    // The parts are placed last in the frame, over what the truck's own code made of them.
    const RunRecording& run = recorder->recording();
    const auto& parts = recorder->partObjects();
    // A towed trailer keeps its own body and follows the truck on its hitch.
    const std::size_t own = std::min(recorder->firstTowedPart(), parts.size());
    for (std::size_t i = 0; i < own && i < run.parts.size(); ++i) {
        if (!parts[i]) continue;
        const RunPose p = run.partAt(i, time_);
        parts[i]->transform().setLocalPosition(p.position);
        parts[i]->transform().setLocalRotation(p.rotation);
    }
    if (replayText) {
        const auto [at, unused] = run.locate(time_);
        (void)unused;
        const RunRecording::Step& s = run.steps[at];
        replayText->text = "Replay  " + readClock(std::max(0.0, time_)).text + "   " +
                           std::to_string(static_cast<int>(std::lround(s.speed))) + " mph   fuel " +
                           std::to_string(static_cast<int>(std::lround(s.fuel)));
    }
}

void RunReplay::showAt(double time) {
    const RunPose p = recorder->recording().rootAt(time);
    Transform& t = recorder->truck()->transform();
    t.setPosition(p.position);
    t.setRotation(p.rotation);
}

} // namespace hh
