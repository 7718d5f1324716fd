/*
 * Turns the object a little each frame, scaled by the frame's time: at 90 degrees per second a
 * 0.02 s frame adds 1.8 degrees.
 */
#include "camera/CameraRotate.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Transform.hpp"

namespace hh {

void CameraRotate::describeFields(Fields& f) {
    f.field<&CameraRotate::speed>(*this);
}

void CameraRotate::onFrame() {
    transform().rotate(Vector3{0, speed * engine().time().frameTime(), 0}, Transform::Space::Self);
}

} // namespace hh
