/*
 * Takes control from the truck at the start, then a routine waits, shows the panel and stops time.
 * The close button undoes all of this and starts the run.
 */
#include "level/ShowObjective.hpp"

#include "level/ItemManager.hpp"
#include "level/Tags.hpp"
#include "level/TruckControl.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void ShowObjective::describeFields(Fields& f) {
    f.operation<&ShowObjective::closeButton>(*this);
    f.field<&ShowObjective::objectivePanal>(*this);
}

void ShowObjective::onStart() {
    truck_ = scene().findWithTag(kPlayerTag);
    // Only a truck that could be driven counts as held, so closing the panel never gives control
    // to one that was already switched off.
    if (truck_ && truckControlOn(*truck_)) {
        stopTruckControl(*truck_);
        held_ = true;
    }
    startRoutine(show());
}

Routine ShowObjective::show() {
    // The wait counts game time, so time is frozen only after it ends.
    co_await waitSeconds(kDelay);
    objectivePanal->setActive(true);
    engine().setTimeScale(0);
}

void ShowObjective::closeButton() {
    objectivePanal->setActive(false);
    engine().setTimeScale(1);
    if (held_ && truck_) startTruckControl(*truck_);
    held_ = false;
    if (auto run = scene().findComponent<ItemManager>()) run->startDriving();
}

} // namespace hh
