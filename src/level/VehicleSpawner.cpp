/*
 * Turns the stored truck number into a template name and creates that template at the spawn point.
 */
#include "level/VehicleSpawner.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void VehicleSpawner::describeFields(Fields& f) {
    f.field<&VehicleSpawner::vehicles>(*this).field<&VehicleSpawner::spawnPoint>(*this);
}

void VehicleSpawner::onCreate() {
    // The number indexes the list directly, counted from zero: 2 picks the third name.
    const std::string& name = vehicles[engine().prefs().readInt(keys::kTruckID)];
    const Transform& at = spawnPoint->transform();
    engine().instantiate(name, at.position(), at.rotation());
}

} // namespace hh
