/*
 * Adds the camera component types to the caller's registry, one call per type. Each type is a
 * template argument, so its header is included above; a further camera component takes both an
 * include and a line in this function.
 */
#include "camera/registerCameraComponents.hpp"

#include "camera/CabCamera.hpp"
#include "camera/CameraCulling.hpp"
#include "camera/CameraManager.hpp"
#include "camera/CameraRotate.hpp"
#include "camera/CameraSwitch.hpp"
#include "camera/ChaseAssist.hpp"
#include "camera/OrbitCamera.hpp"
#include "camera/OrbitDrag.hpp"
#include "camera/RotateGameObject.hpp"
#include "camera/SmoothFollow.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerCameraComponents(ComponentRegistry& registry) {
    registry.add<SmoothFollow>();
    registry.add<CameraSwitch>();
    registry.add<CameraManager>();
    registry.add<CameraCulling>();
    registry.add<CameraRotate>();
    registry.add<RotateGameObject>();
    registry.add<ChaseAssist>();
    registry.add<CabCamera>();
    registry.add<OrbitCamera>();
    registry.add<OrbitDrag>();
}

} // namespace hh
