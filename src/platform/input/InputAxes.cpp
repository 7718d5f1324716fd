/*
 * Moves the two axes one step per update. An analog value other than 0 sets its axis at once;
 * otherwise the held driving keys give a target of -1, 0 or 1, and ramp walks toward it. The
 * analog values stay as setAnalog left them until they are replaced or reset.
 */
#include "platform/input/InputAxes.hpp"

#include "platform/input/Keyboard.hpp"

#include <algorithm>

namespace hh {

namespace {

// At scale 1 a frame of 0.1 s is a step of 0.3: from 0.6 with target -1, the value drops to 0 and
// ends at -0.3. The min and max keep a long frame from overshooting the target.
float ramp(float value, float target, float seconds, float scale) {
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0; // snap
    float rate = target == 0 ? InputAxes::kGravity : InputAxes::kSensitivity;
    float step = rate * scale * seconds;
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

float target(const Keyboard& k, const DrivingKeys& keys, DrivingAction plus, DrivingAction minus) {
    float t = 0;
    if (keys.held(k, plus)) t += 1;
    if (keys.held(k, minus)) t -= 1;
    return t;
}

/// The analog value while it is off centre; the keys' ramp otherwise, from 0 right after
/// the analog control let go.
float follow(float value, float analog, bool& fromAnalog, float keys, float seconds, float scale) {
    if (analog != 0) {
        fromAnalog = true;
        return std::clamp(analog, -1.0f, 1.0f);
    }
    if (fromAnalog) value = 0;
    fromAnalog = false;
    return ramp(value, keys, seconds, scale);
}

} // namespace

float InputAxes::get(std::string_view name) const {
    if (name == "Vertical") return vertical_;
    if (name == "Horizontal") return horizontal_;
    return 0;
}

void InputAxes::update(const Keyboard& keyboard, float seconds, const DrivingKeys& keys) {
    // Analog values wait as well: neither axis changes until game time passes.
    if (seconds <= 0) return;
    using A = DrivingAction;
    vertical_ = follow(vertical_, analogVertical_, verticalFromAnalog_,
                       target(keyboard, keys, A::Throttle, A::Brake), seconds, 1);
    horizontal_ =
        follow(horizontal_, analogHorizontal_, horizontalFromAnalog_,
               target(keyboard, keys, A::SteerRight, A::SteerLeft), seconds, horizontalSensitivity);
}

} // namespace hh
