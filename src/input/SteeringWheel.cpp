/*
 * Keeps a wheel angle within its maximum and converts it to a steering fraction.
 */
#include "input/SteeringWheel.hpp"

#include "platform/scene/Fields.hpp"

#include <algorithm>

namespace hh {

void SteeringWheel::describeFields(Fields& f) {
    f.field<&SteeringWheel::maximumSteeringAngle>(*this, FieldRange{0});
}

float SteeringWheel::GetClampedValue() const {
    // 50 of 200 degrees gives 0.25.
    return maximumSteeringAngle > 0 ? wheelAngle / maximumSteeringAngle : 0.0f;
}

void SteeringWheel::setAngle(float degrees) {
    // A negative maximum counts as 0, since `std::clamp` needs ordered bounds.
    float limit = std::max(maximumSteeringAngle, 0.0f);
    wheelAngle = std::clamp(degrees, -limit, limit);
}

} // namespace hh
