/*
 * Turns the flare towards `cam` each frame, but only between the visible and the invisible
 * callback, so nothing is computed while out of view.
 */
#include "effects/FlareLookAt.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace hh {

void FlareLookAt::describeFields(Fields& f) {
    f.field<&FlareLookAt::cam>(*this);
}

void FlareLookAt::onStart() {
    cam = Ref<SceneObject>(&Camera::main(scene())->object());
}

void FlareLookAt::onFrame() {
    if (canCompute) transform().lookAt(cam->transform().position());
}

} // namespace hh
