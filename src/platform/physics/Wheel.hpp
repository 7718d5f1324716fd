#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/physics/WheelSettings.hpp"
#include "platform/physics/WheelState.hpp"
#include "platform/scene/Component.hpp"

namespace hh {

class PhysicsWorld;
class RigidBody;
class WheelGroups;
struct WheelRecord;

/// A wheel of the body in its object's parents (or on its own object): a ray-cast suspension
/// and a tyre model with slip curves and spin. The object's position is the top of the strut;
/// the wheel hangs along the object's down axis and rolls along its forward axis. Settings
/// and controls are the public fields of the two base structs; the state is filled each
/// physics step. A non-finite setting or control is refused with one log line: the physics
/// keeps the last finite value (at first the default).
class Wheel : public Component, public WheelSettings, public WheelControl {
public:
    static constexpr std::string_view kType = "Wheel";

    ~Wheel() override;
    void describeFields(Fields& f) override;
    void onEnabled() override;
    void onDisabled() override;

    /// Whether the wheel touched the ground in the last physics step.
    bool isGrounded() const { return state_.grounded; }
    /// The ground contact of the last step; false (and `contact` untouched) in the air.
    bool groundContact(WheelContact& contact) const;
    /// Spin, revolutions per minute, positive rolling forward.
    float rpm() const;
    /// Kilograms of the body this wheel carries (derived from the body's mass, its centre of
    /// mass and the positions of all its wheels).
    float sprungMass() const { return state_.sprungMass; }
    /// Metres the suspension is pushed in, 0..suspensionDistance.
    float compression() const { return state_.compression; }
    /// World pose of the visible wheel: its centre, steered and spun.
    void worldPose(Vector3& position, Quaternion& rotation) const;
    /// Puts a visible wheel model where the wheel is (its world pose).
    void placeModel(Transform& model) const;
    /// The body the wheel belongs to, empty when there is none.
    Ref<RigidBody> attachedRigidBody() const;
    /// The full running state.
    const WheelState& state() const { return state_; }

private:
    friend class PhysicsWorld;
    friend class WheelGroups; ///< fills the state each step
    PhysicsWorld* world_ = nullptr;
    WheelRecord* record_ = nullptr;
    WheelState state_;
};

} // namespace hh
