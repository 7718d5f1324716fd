#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/Component.hpp"

namespace hh {

class PhysicsWorld;
struct BodyRecord;

/// A rigid body moved by the physics simulation. Its shape is made of the solid colliders on
/// its object and on descendants that have no body of their own. Settings are plain fields:
/// changes take effect at the next physics step. Non-finite input (a NaN or infinite field,
/// pose, velocity, force or torque) is refused with one log line: the last finite value stands.
class RigidBody : public Component {
public:
    static constexpr std::string_view kType = "RigidBody";

    float mass = 1; ///< kilograms, > 0, default 1
    float drag = 0; ///< linear drag, per second (speed falls by drag x speed), ≥ 0, default 0
    float angularDrag = 0.05f; ///< the same for turning, ≥ 0, default 0.05
    bool useGravity = true;    ///< whether gravity pulls it, default true
    bool isKinematic = false;  ///< moved only by its transform, never by physics; never sleeps
    bool interpolate = false;  ///< the drawn pose is interpolated between physics steps
    Vector3 centerOfMass;      ///< in the object's local space, metres, default the object's origin

    RigidBody();
    ~RigidBody() override;

    void describeFields(Fields& f) override;
    void onEnabled() override;
    void onDisabled() override;

    /// World velocity of the centre of mass, metres per second.
    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    /// World angular velocity, radians per second.
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);
    /// Velocity of a world point moving with the body, metres per second.
    Vector3 pointVelocity(Vector3 worldPoint) const;
    /// Moves the centre of mass (object's local space); the object itself stays put.
    void setCenterOfMass(Vector3 local) { centerOfMass = local; }
    /// World position of the centre of mass, metres.
    Vector3 worldCenterOfMass() const;
    /// Pose of the object as the simulation has it (the transform may show an interpolated one).
    Vector3 position() const;
    Quaternion rotation() const;

    /// Adds a force (newtons) acting at a world point during the next physics step.
    void addForceAtPosition(Vector3 force, Vector3 worldPoint);
    /// Adds a force (newtons) at the centre of mass during the next physics step.
    void addForce(Vector3 force);
    /// Adds a torque (newton-metres) during the next physics step.
    void addTorque(Vector3 torque);
    /// Starts the body moving again if it has gone to sleep.
    void wakeUp();

    // --- backend ---
    /// The world's record of this body while it is in the simulation, else null.
    BodyRecord* physicsRecord() const { return record_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    BodyRecord* record_ = nullptr;
};

} // namespace hh
