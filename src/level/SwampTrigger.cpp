/*
 * Weakens a truck on entry and restores it when it leaves or when the swamp is switched off. Each
 * entry adds the truck to a list, and a matching exit must find it there before power is given
 * back. Brake power is shared between swamps, so its earlier value is held by the scene's
 * SwampBrakes, not here.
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
    if (Ref<TruckController> other = enteringComponent<TruckController>(report)) {
        // With a multiplier of 3, a power of 900 becomes 300, and leaving brings it back to 900.
        // Overlapping swamps stack: a second one makes it 100.
        other->motorPower = other->motorPower / brakeMultiplier;
        insideTrucks_.push_back(other);
        return;
    }
    Ref<VehicleController2017> truck = enteringComponent<VehicleController2017>(report);
    if (!truck) return;
    truck->enginePower = truck->enginePower / brakeMultiplier;
    // Recorded on entry, before this swamp's staying reports overwrite the brake power.
    scene().system<SwampBrakes>().entered(*truck);
    inside_.push_back(truck);
}

void SwampTrigger::onTriggerStaying(const TriggerReport& report) {
    if (report.tag != kPlayerTag) return;
    // Written again on every staying report, so a brake power set elsewhere does not last while
    // the truck is inside.
    if (auto truck = enteringComponent<VehicleController2017>(report))
        truck->brakePower = brakePower;
}

void SwampTrigger::onTriggerLeft(const TriggerReport& report) {
    if (report.tag != kPlayerTag) return;
    if (Ref<TruckController> other = enteringComponent<TruckController>(report)) {
        auto it = std::find(insideTrucks_.begin(), insideTrucks_.end(), other);
        if (it == insideTrucks_.end()) return;
        insideTrucks_.erase(it);
        letGo(*other);
        return;
    }
    Ref<VehicleController2017> truck = enteringComponent<VehicleController2017>(report);
    if (!truck) return;
    // Removes a single entry, so a truck that overlaps this swamp twice is still listed for its
    // other exit. Restoring without an entry would multiply power that was never divided, turning
    // 900 into 2700.
    auto it = std::find(inside_.begin(), inside_.end(), truck);
    if (it == inside_.end()) return; // let go already, when the swamp was switched off
    inside_.erase(it);
    letGo(*truck);
}

void SwampTrigger::onDisabled() {
    // The list is emptied before the trucks are released, so a leave reported later finds no entry
    // and restores nothing twice.
    auto inside = std::move(inside_);
    inside_.clear();
    for (auto& truck : inside)
        if (truck) letGo(*truck);
    auto insideTrucks = std::move(insideTrucks_);
    insideTrucks_.clear();
    for (auto& truck : insideTrucks)
        if (truck) letGo(*truck);
}

void SwampTrigger::letGo(VehicleController2017& truck) {
    truck.enginePower = brakeMultiplier * truck.enginePower;
    // No value comes back while the truck is still in another swamp, and its brake power then
    // stays as it is.
    if (auto before = scene().system<SwampBrakes>().left(truck)) truck.brakePower = *before;
}

void SwampTrigger::letGo(TruckController& truck) {
    truck.motorPower = brakeMultiplier * truck.motorPower;
}

} // namespace hh
