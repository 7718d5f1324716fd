/*
 * Connects a wheel component to the physics world and turns its running state into values for game
 * code and visible models. Enabling registers the wheel; disabling or destroying it takes it out
 * again. The suspension and tyre forces are not computed here: these methods read the state and
 * record that the physics side fills in.
 */
#include "platform/physics/Wheel.hpp"

#include "platform/physics/PhysicsLimits.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

#include <cmath>
#include <numbers>

namespace hh {

Wheel::~Wheel() {
    if (world_) world_->removeWheel(*this);
}

void Wheel::describeFields(Fields& f) {
    namespace L = physicsLimits;
    f.field<&Wheel::radius>(*this, L::kWheelRadius)
        .field<&Wheel::suspensionDistance>(*this, L::kSuspensionDistance)
        .group("", suspensionSpring)
        .field<&Wheel::mass>(*this, L::kWheelMass)
        .field<&Wheel::forceAppPointDistance>(*this, L::kForceAppPointDistance)
        .group("forward", forwardFriction)
        .group("sideways", sidewaysFriction)
        .field<&Wheel::maxRpm>(*this, L::kMaxRpm)
        .field<&Wheel::motorTorque>(*this, L::kMotorTorque)
        .field<&Wheel::brakeTorque>(*this, L::kBrakeTorque)
        .field<&Wheel::steerAngle>(*this, L::kSteerAngle);
}

void Wheel::onEnabled() {
    scene().system<PhysicsWorld>().addWheel(*this);
}

void Wheel::onDisabled() {
    if (world_) world_->removeWheel(*this);
    // Stops isGrounded and groundContact from reporting the last contact while the wheel is
    // disabled.
    state_.grounded = false;
}

bool Wheel::groundContact(WheelContact& contact) const {
    if (!state_.grounded) return false;
    contact = state_.contact;
    return true;
}

float Wheel::rpm() const {
    // Radians per second to turns per minute: 31.4 rad/s is about 300 rpm.
    return state_.angularVelocity * 60 / (2 * std::numbers::pi_v<float>);
}

void Wheel::worldPose(Vector3& position, Quaternion& rotation) const {
    // From the transforms as they stand, so that the wheel follows an interpolated body.
    const Transform& t = transform();
    // A non-finite field the physics refused shows as the value the physics kept.
    float travel = suspensionDistance, steer = steerAngle;
    if (record_) {
        if (!std::isfinite(travel)) travel = record_->settings.suspensionDistance;
        if (!std::isfinite(steer)) steer = record_->control.steerAngle;
    }
    Quaternion strut = t.rotation();
    // Compression shortens the drop from the strut's top: 0.3 m of travel pushed in by 0.1 m puts
    // the centre 0.2 m below it.
    position = t.position() - strut * Vector3::up() * (travel - state_.compression);
    // The order matters: the spin turns the wheel about its own axle, then the steering turns that
    // axle, then the strut's rotation carries both.
    rotation = strut * Quaternion::angleAxis(steer, Vector3::up()) *
               Quaternion::angleAxis(state_.spinAngle, Vector3::right());
}

Ref<RigidBody> Wheel::attachedRigidBody() const {
    if (record_ && record_->body) return Ref<RigidBody>(record_->body->component);
    // Without a physics record, the nearest body wins, starting at the wheel's own object and
    // going up the parents.
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (auto b = o->component<RigidBody>()) return b;
    return {};
}

void Wheel::placeModel(Transform& model) const {
    Vector3 position;
    Quaternion rotation;
    worldPose(position, rotation);
    model.setPosition(position);
    model.setRotation(rotation);
}

} // namespace hh
