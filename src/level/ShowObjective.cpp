/*
 * Opens the objective panel from a routine started in `onStart` and pauses the game behind it
 * until `closeButton` hides it.
 */
#include "level/ShowObjective.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void ShowObjective::describeFields(Fields& f) {
    f.operation<&ShowObjective::closeButton>(*this);
    f.field<&ShowObjective::objectivePanal>(*this);
}

void ShowObjective::onStart() {
    startRoutine(show());
}

Routine ShowObjective::show() {
    co_await waitSeconds(kDelay);
    objectivePanal->setActive(true);
    // Stopped only after the wait, which counts game time and would not end at scale 0.
    engine().setTimeScale(0);
}

void ShowObjective::closeButton() {
    objectivePanal->setActive(false);
    engine().setTimeScale(1);
}

} // namespace hh
