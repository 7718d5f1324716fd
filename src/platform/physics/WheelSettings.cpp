/*
 * Lists the fields of the friction curve and the suspension spring for the scene's field system,
 * so that a wheel can nest them as groups, the curve once per direction.
 */
#include "platform/physics/WheelSettings.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void FrictionCurve::describe(Fields& f) {
    f.field<&FrictionCurve::extremumSlip>(*this)
        .field<&FrictionCurve::extremumValue>(*this)
        .field<&FrictionCurve::asymptoteSlip>(*this)
        .field<&FrictionCurve::asymptoteValue>(*this)
        .field<&FrictionCurve::stiffness>(*this);
}

void SuspensionSpring::describe(Fields& f) {
    f.field<&SuspensionSpring::spring>(*this)
        .field<&SuspensionSpring::damper>(*this)
        .field<&SuspensionSpring::targetPosition>(*this);
}

} // namespace hh
