/*
 * Turns held keys and analog values into two smoothed axis values. Each update works out what the
 * keys ask for, lets a nonzero analog value replace the axis outright, and otherwise steps the
 * stored value toward the keys' target. Reading an axis returns what the last update stored.
 */
#include "platform/input/InputAxes.hpp"

#include "platform/input/Keyboard.hpp"

#include <algorithm>

namespace hh {

namespace {

float ramp(float value, float target, float seconds) {
    // From 0.5 with target -1, a 0.1 s step starts again at 0 and gives -0.3, not 0.2.
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0; // snap
    float rate = target == 0 ? InputAxes::kGravity : InputAxes::kSensitivity;
    float step = rate * seconds;
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

float target(const Keyboard& k, Key plus, Key plusAlt, Key minus, Key minusAlt) {
    float t = 0;
    if (k.held(plus) || k.held(plusAlt)) t += 1;
    if (k.held(minus) || k.held(minusAlt)) t -= 1;
    return t;
}

/// The analog value while it is off centre; the keys' ramp otherwise, from 0 right after
/// the analog control let go.
float follow(float value, float analog, bool& fromAnalog, float keys, float seconds) {
    if (analog != 0) {
        fromAnalog = true;
        return std::clamp(analog, -1.0f, 1.0f);
    }
    if (fromAnalog) value = 0;
    fromAnalog = false;
    return ramp(value, keys, seconds);
}

} // namespace

float InputAxes::get(std::string_view name) const {
    if (name == "Vertical") return vertical_;
    if (name == "Horizontal") return horizontal_;
    return 0;
}

void InputAxes::update(const Keyboard& keyboard, float seconds) {
    // A negative time would step the values away from their targets.
    if (seconds <= 0) return;
    vertical_ = follow(vertical_, analogVertical_, verticalFromAnalog_,
                       target(keyboard, Key::Up, Key::W, Key::Down, Key::S), seconds);
    horizontal_ = follow(horizontal_, analogHorizontal_, horizontalFromAnalog_,
                         target(keyboard, Key::Right, Key::D, Key::Left, Key::A), seconds);
}

} // namespace hh
