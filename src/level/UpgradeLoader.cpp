/*
 * Applies the player's bought upgrades when a scene starts. The stored truck id picks that truck's
 * preference keys, each key holds an upgrade level, and the level indexes the matching table of
 * values for the truck or the manager.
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
    // Matches any part of the name, so a scene called "MainMenu" counts too. Such scenes only have
    // their rain switched off and load no upgrades.
    if (sceneName.find("Garage") != std::string::npos ||
        sceneName.find("Menu") != std::string::npos) {
        rain->setActive(false);
        return;
    }
    // Both references are looked up here, replacing whatever the fields held. The truck controller
    // must sit on this same object.
    truck = object().component<VehicleController2017>();
    manager = scene().findComponent<ItemManager>();
    // Assigned in this order; the first missing target or level ends the call there.
    const PreferenceStore& store = engine().prefs();
    int id = store.readInt(keys::kTruckID);
    // The level is a zero-based index: a stored 2 takes the third entry of `enginePower`.
    truck->enginePower = enginePower[store.readInt(familyKey(keys::kEngine, id))];
    truck->maxSpeed = maxSpeed[store.readInt(familyKey(keys::kSpeed, id))];
    manager->FualInterval = fuelUpgrade[store.readInt(familyKey(keys::kFuel, id))];
}

} // namespace hh
