#pragma once

#include "platform/core/Vector2.hpp"

namespace hh {

/// What a user-interface element hears of a pointer: where it is, how far it moved since
/// its last event, and which pointer (finger) it is. Screen pixels from the bottom-left, y up.
struct PointerEvent {
    Vector2 position;      ///< pixels
    Vector2 delta;         ///< pixels moved since this pointer's last event; 0 on a press
    int pointerId = 0;     ///< the finger; several can be down at once
    Vector2 pressPosition; ///< where this pointer went down
};

} // namespace hh
