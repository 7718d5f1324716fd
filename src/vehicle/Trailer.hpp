#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// A trailer: keeps its wheel models on its wheels, gives its body its centre of mass and,
/// while active, rolls its grounded wheels with a small torque. On the trailer's root
/// object, beside its body and the joint that hitches it.
class Trailer : public Component {
public:
    static constexpr std::string_view kType = "Trailer";
    static constexpr float kActiveTorque = 0.5f; ///< newton-metres on a grounded wheel

    List<Ref<Wheel>> Wheel_Colliders;        ///< at least one
    List<Ref<SceneObject>> Wheel_Transforms; ///< their visible models, same order
    Vector3 centerOfMass;                    ///< local coordinates of the trailer's body
    bool isActive = false;                   ///< whether the grounded wheels get the torque

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    /// Switches the torque on or off, and lets the two bodies the trailer's joint joins
    /// collide with each other exactly while active.
    void SetActive(bool state);

private:
    Ref<RigidBody> rigid;
};

} // namespace hh
