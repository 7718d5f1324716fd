/*
 * Declares the scene fields of the tyre curve and the suspension spring, each with its limits, so
 * that a wheel can include them among its own.
 */
#include "platform/physics/WheelSettings.hpp"

#include "platform/physics/PhysicsLimits.hpp"
#include "platform/scene/Fields.hpp"

namespace hh {

// A wheel has two of these curves with the same field names, so it declares each under its own
// prefix.
void FrictionCurve::describe(Fields& f) {
    namespace L = physicsLimits;
    f.field<&FrictionCurve::extremumSlip>(*this, L::kSlip)
        .field<&FrictionCurve::extremumValue>(*this, L::kGrip)
        .field<&FrictionCurve::asymptoteSlip>(*this, L::kSlip)
        .field<&FrictionCurve::asymptoteValue>(*this, L::kGrip)
        .field<&FrictionCurve::stiffness>(*this, L::kGrip);
}

void SuspensionSpring::describe(Fields& f) {
    namespace L = physicsLimits;
    f.field<&SuspensionSpring::spring>(*this, L::kSpring)
        .field<&SuspensionSpring::damper>(*this, L::kDamper)
        .field<&SuspensionSpring::targetPosition>(*this, L::kTargetPosition);
}

} // namespace hh
