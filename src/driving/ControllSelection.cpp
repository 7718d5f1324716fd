#include "driving/ControllSelection.hpp"

#include "driving/TiltSteering.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void ControllSelection::SelectControl(int id) {
    // A store that cannot save logs it; the choice holds for this run.
    (void)engine().prefs().writeInt(keys::kControll, id);
}

void ControllSelection::SetTiltFullLock(float degrees) {
    (void)saveTiltFullLock(engine().prefs(), degrees);
}

void ControllSelection::SetFalse(Ref<SceneObject> target) {
    target->setActive(false);
}

} // namespace hh
