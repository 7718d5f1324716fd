#include "vehicle/AntiRoll.hpp"

#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void AntiRoll::describeFields(Fields& f) {
    f.field<&AntiRoll::WheelL>(*this)
        .field<&AntiRoll::WheelR>(*this)
        .field<&AntiRoll::AntiRollValue>(*this, FieldRange{0, 1e9});
}

float AntiRoll::travel(const Wheel& wheel) {
    WheelContact hit;
    if (!wheel.groundContact(hit)) return 1;
    // Without travel there is nothing to compress: such a wheel counts as fully extended
    // rather than dividing by zero.
    if (!(wheel.suspensionDistance > 0)) return 1;
    float y = wheel.transform().inverseTransformPoint(hit.point).y;
    return (-y - wheel.radius) / wheel.suspensionDistance;
}

void AntiRoll::onPhysicsStep() {
    const float travelL = travel(*WheelL);
    const float travelR = travel(*WheelR);
    const float antiRollForce = (travelL - travelR) * AntiRollValue;
    Ref<RigidBody> body = object().component<RigidBody>();
    // Opposite pushes on the two sides make the couple that resists the roll.
    if (WheelL->isGrounded())
        body->addForceAtPosition(WheelL->transform().up() * -antiRollForce,
                                 WheelL->transform().position());
    if (WheelR->isGrounded())
        body->addForceAtPosition(WheelR->transform().up() * antiRollForce,
                                 WheelR->transform().position());
}

} // namespace hh
