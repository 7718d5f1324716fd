/*
 * Weakens the engine and forces the brakes of the player's truck while it is in the swamp.
 * Entering divides the engine power and registers the truck with the scene's `SwampBrakes`,
 * staying reports set the brakes, and `letGo` undoes both. `inside_` pairs each entry with one
 * release, whether that comes from a leave report or from `onDisabled`.
 */
#include "level/SwampTrigger.hpp"

#include "level/EnteringBody.hpp"
#include "level/SwampBrakes.hpp"
#include "level/Tags.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

#include <algorithm>

namespace hh {

void SwampTrigger::describeFields(Fields& f) {
    // Dividing by zero would leave the truck with no sound engine power to give back.
    f.field<&SwampTrigger::brakeMultiplier>(*this, FieldRange{0.001})
        .field<&SwampTrigger::brakePower>(*this);
}

void SwampTrigger::onTriggerEntered(const TriggerReport& report) {
    if (report.tag != kPlayerTag) return;
    Ref<VehicleController2017> truck = enteringComponent<VehicleController2017>(report);
    if (!truck) return;
    // Overlapping swamps stack: at a multiplier of 3, 300 drops to 100 and a second swamp makes it
    // about 33.3. Each release multiplies its own share back.
    truck->enginePower = truck->enginePower / brakeMultiplier;
    scene().system<SwampBrakes>().entered(*truck);
    inside_.push_back(truck);
}

void SwampTrigger::onTriggerStaying(const TriggerReport& report) {
    if (report.tag != kPlayerTag) return;
    if (auto truck = enteringComponent<VehicleController2017>(report))
        truck->brakePower = brakePower;
}

void SwampTrigger::onTriggerLeft(const TriggerReport& report) {
    if (report.tag != kPlayerTag) return;
    Ref<VehicleController2017> truck = enteringComponent<VehicleController2017>(report);
    if (!truck) return;
    auto it = std::find(inside_.begin(), inside_.end(), truck);
    if (it == inside_.end()) return; // let go already, when the swamp was switched off
    // Removes a single entry, so a truck listed twice stays listed for its other overlap.
    inside_.erase(it);
    letGo(*truck);
}

void SwampTrigger::onDisabled() {
    // The list is emptied before the releases, so a leave report that still arrives finds no entry
    // and cannot multiply the engine power twice.
    auto inside = std::move(inside_);
    inside_.clear();
    for (auto& truck : inside)
        if (truck) letGo(*truck);
}

void SwampTrigger::letGo(VehicleController2017& truck) {
    truck.enginePower = brakeMultiplier * truck.enginePower;
    if (auto before = scene().system<SwampBrakes>().left(truck)) truck.brakePower = *before;
}

} // namespace hh
