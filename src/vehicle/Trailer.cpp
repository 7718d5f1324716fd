/*
 * Places a trailer's wheel models each frame and, while the trailer is active, sets the wheel
 * torque. SetActive() only changes the flag that onFrame() reads and the joint's collision
 * setting.
 */
#include "vehicle/Trailer.hpp"

#include "platform/physics/Joint.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void Trailer::describeFields(Fields& f) {
    f.operation<&Trailer::SetActive>(*this);
    f.field<&Trailer::Wheel_Colliders>(*this)
        .field<&Trailer::Wheel_Transforms>(*this)
        .field<&Trailer::centerOfMass>(*this)
        .field<&Trailer::isActive>(*this);
}

void Trailer::onStart() {
    // The body is reached through the first wheel, so the list must not be empty.
    Wheel_Colliders[0]->attachedRigidBody()->centerOfMass = centerOfMass;
    rigid = object().component<RigidBody>();
    rigid->interpolate = true;
}

void Trailer::onFrame() {
    for (int i = 0; i < Wheel_Colliders.size(); ++i) {
        // Both lists share the index, so every wheel needs a model at the same position.
        Wheel_Colliders[i]->placeModel(Wheel_Transforms[i]->transform());
    }
    if (!isActive) return;
    for (int i = 0; i < Wheel_Colliders.size(); ++i) {
        Wheel& wheel = *Wheel_Colliders[i];
        wheel.motorTorque = wheel.isGrounded() ? kActiveTorque : 0.0f;
    }
}

void Trailer::SetActive(bool state) {
    isActive = state;
    object().component<Joint>()->enableCollision = state;
}

} // namespace hh
