#include "camera/CabCamera.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void CabCamera::describeFields(Fields& f) {
    f.field<&CabCamera::target>(*this)
        .field<&CabCamera::seat>(*this)
        .field<&CabCamera::lookAhead>(*this)
        .field<&CabCamera::lookDown>(*this);
}

void CabCamera::onAfterFrame() {
    // The truck is spawned during the first frame, and may be replaced by a reload.
    if (!target) target = scene().findWithTag("Player");
    if (!target) return;
    const Transform& truck = target->transform();
    const Vector3 eye = truck.position() + truck.transformDirection(seat);
    const Vector3 ahead = eye + truck.forward() * lookAhead - truck.up() * lookDown;
    transform().setPosition(eye);
    transform().lookAt(ahead, truck.up());
}

} // namespace hh
