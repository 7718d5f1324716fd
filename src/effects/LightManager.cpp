/*
 * Passes a camera object on to the listed light shafts; `SetTarget` is also exposed as an
 * operation, and it leaves the manager's own `target` as it was.
 */
#include "effects/LightManager.hpp"

#include "effects/LightShaft.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace hh {

void LightManager::describeFields(Fields& f) {
    f.operation<&LightManager::SetTarget>(*this);
    f.field<&LightManager::target>(*this).field<&LightManager::lighShaft>(*this);
}

void LightManager::onStart() {
    target = scene().find(kMainCameraName);
}

void LightManager::SetTarget(Ref<SceneObject> val) {
    for (Ref<LightShaft>& shaft : lighShaft)
        shaft->target = val;
}

} // namespace hh
