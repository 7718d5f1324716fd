/*
 * Turns a truck's stored upgrade levels into driving figures once, at the start of a level.
 * onStart() stops early in garage and menu scenes; elsewhere it finds the controller and the item
 * manager, then reads the truck's index. That index makes the per-truck keys, and the level stored
 * under each key picks an entry of a table.
 */
#include "level/UpgradeLoader.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/ProgressKeys.hpp"

#include <string>

namespace hh {

void UpgradeLoader::describeFields(Fields& f) {
    f.field<&UpgradeLoader::enginePower>(*this, FieldRange{0})
        .field<&UpgradeLoader::maxSpeed>(*this, FieldRange{0})
        .field<&UpgradeLoader::fuelUpgrade>(*this, FieldRange{0})
        .field<&UpgradeLoader::truck>(*this)
        .field<&UpgradeLoader::manager>(*this)
        .field<&UpgradeLoader::rain>(*this);
}

void UpgradeLoader::onStart() {
    const std::string& sceneName = engine().activeSceneName();
    if (sceneName.find("Garage") != std::string::npos ||
        sceneName.find("Menu") != std::string::npos) {
        rain->setActive(false);
        return;
    }
    truck = object().component<VehicleController2017>();
    // At most one controller is kept: with a VehicleController2017 present the other reference
    // stays empty, so the branches below only test truckController_.
    truckController_ = truck ? Ref<TruckController>() : object().component<TruckController>();
    manager = scene().findComponent<ItemManager>();
    // Assigned in this order; the first missing target or level ends the call there.
    const PreferenceStore& store = engine().prefs();
    int id = store.readInt(keys::kTruckID);
    // A stored engine level of 2 picks enginePower[2], the third entry.
    float power = enginePower[store.readInt(familyKey(keys::kEngine, id))];
    if (truckController_)
        truckController_->motorPower = power;
    else
        truck->enginePower = power;
    float speed = maxSpeed[store.readInt(familyKey(keys::kSpeed, id))];
    if (truckController_)
        truckController_->MaxSpeed = speed;
    else
        truck->maxSpeed = speed;
    manager->FualInterval = fuelUpgrade[store.readInt(familyKey(keys::kFuel, id))];
}

} // namespace hh
