#pragma once

#include "platform/core/Ref.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// An anti-roll bar between the two wheels of an axle: every physics step it pushes the
/// body up at the more compressed wheel and down at the other, in proportion to the
/// difference of their suspension travels. On the vehicle's root object, beside its body.
class AntiRoll : public Component {
public:
    static constexpr std::string_view kType = "AntiRoll";

    Ref<Wheel> WheelL;
    Ref<Wheel> WheelR;
    float AntiRollValue = 3000; ///< newtons per unit of travel difference, ≥ 0

    void describeFields(Fields& f) override;
    void onPhysicsStep() override;

    /// How far a wheel's suspension is extended, 0 (fully compressed) to 1 (fully
    /// extended); 1 in the air, and for a wheel without suspension travel.
    static float travel(const Wheel& wheel);
};

} // namespace hh
