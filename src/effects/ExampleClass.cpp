/*
 * Computes a world position from a fixed pixel, using the camera's near clip as the depth.
 */
#include "effects/ExampleClass.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

Vector3 ExampleClass::markerPoint() const {
    const Camera& camera = *object().component<Camera>();
    return camera.screenToWorldPoint({100, 100, camera.nearClip});
}

} // namespace hh
