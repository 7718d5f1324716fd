#pragma once

#include "platform/input/DrivingKeys.hpp"

#include <string_view>

namespace hh {

class Keyboard;

/// The named keyboard axes, -1..1: "Vertical" (the throttle's keys, Up/W, +1; the brake's,
/// Down/S, -1) and "Horizontal" (steering right, Right/D, +1; left, Left/A, -1). Each ramps toward
/// what the keys ask at `kSensitivity` units a second, falls back to 0 at `kGravity` units a second
/// once they are released, and jumps to 0 first when the opposite key is pressed (snap). Both keys
/// of an axis held: 0. A controller's stick or triggers, while off centre, set the axis directly
/// instead.
class InputAxes {
public:
    static constexpr float kSensitivity = 3; ///< units per second toward the keys' target
    static constexpr float kGravity = 3;     ///< units per second back to 0 when released

    /// The axis by name; 0 for a name that is not an axis.
    float get(std::string_view name) const;
    /// The player's steering sensitivity: a factor on how fast "Horizontal" follows its keys
    /// (1 as it always was; the settings keep it within 0.25..4).
    float horizontalSensitivity = 1;

    /// Moves both axes for a frame of `seconds` (game time; 0 leaves them as they are),
    /// following the keys `keys` gives the driving actions.
    void update(const Keyboard& keyboard, float seconds, const DrivingKeys& keys = {});
    /// Backends with analog controls: the values (-1..1) the axes take at the next update
    /// while they are not 0; back at 0 the axis starts from 0 and follows the keys again.
    void setAnalog(float vertical, float horizontal) {
        analogVertical_ = vertical;
        analogHorizontal_ = horizontal;
    }
    /// Sets both axes to 0 (scene changes, focus loss).
    void reset() {
        vertical_ = horizontal_ = analogVertical_ = analogHorizontal_ = 0;
        verticalFromAnalog_ = horizontalFromAnalog_ = false;
    }

private:
    float vertical_ = 0;
    float horizontal_ = 0;
    float analogVertical_ = 0;
    float analogHorizontal_ = 0;
    bool verticalFromAnalog_ = false;
    bool horizontalFromAnalog_ = false;
};

} // namespace hh
