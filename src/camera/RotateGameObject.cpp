#include "camera/RotateGameObject.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Transform.hpp"

#include <numbers>

namespace hh {

void RotateGameObject::describeFields(Fields& f) {
    f.field<&RotateGameObject::rot_speed_x>(*this)
        .field<&RotateGameObject::rot_speed_y>(*this)
        .field<&RotateGameObject::rot_speed_z>(*this)
        .field<&RotateGameObject::local>(*this);
}

void RotateGameObject::onPhysicsStep() {
    float dt = engine().time().physicsStep();
    Transform& t = transform();
    if (local) {
        // The world-space up direction taken as an axis of the object's own frame: for an
        // upright object, its own vertical.
        float degrees = rot_speed_x * dt * 180 / std::numbers::pi_v<float>;
        t.rotate(t.up(), degrees, Transform::Space::Self);
        return;
    }
    t.rotate(Vector3{rot_speed_x * dt, rot_speed_y * dt, rot_speed_z * dt},
             Transform::Space::World);
}

} // namespace hh
