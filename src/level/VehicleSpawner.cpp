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
    // A level started on progress that no menu has set up yet (loaded straight away) sets the
    // player up as the menu would, the first truck and the starting coins among it, before
    // the run reads the balance.
    writeMissingFirstRunDefaults(engine().prefs(), keys::kDefaultStartingScore);
    const std::string& name = vehicles[engine().prefs().readInt(keys::kTruckID)];
    const Transform& at = spawnPoint->transform();
    engine().instantiate(name, at.position(), at.rotation());
}

} // namespace hh
