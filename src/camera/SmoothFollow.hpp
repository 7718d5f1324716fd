#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// The chase camera of a level: trails the truck at a fixed horizontal distance, turns after
/// its heading faster the faster it goes, and eases its height. Its start also applies the
/// stored resolution, fixes the main camera to 16:9 and reloads the level scene once.
class SmoothFollow : public Component {
public:
    static constexpr std::string_view kType = "SmoothFollow";
    static constexpr float kAspect = 1.777778f; ///< the main camera's, whatever the screen

    Ref<SceneObject> target;   ///< what the camera follows; unset: the object tagged "Player"
    float distance = 10;       ///< horizontal distance back from the look point, scene units
    float height = 5;          ///< height above the look point, scene units
    float heightDamping = 2;   ///< per second, how fast the height follows
    float rotationDamping = 3; ///< per second, worked out from the truck's speed every frame
    Vector3 offset;            ///< look point from the target, in its heading frame

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

private:
    Routine startUp();
    void applyResolution();
    void reloadOnce();

    Ref<RigidBody> CarRigidBody;
};

} // namespace hh
