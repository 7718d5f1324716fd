#pragma once

#include "platform/core/Color.hpp"

#include <algorithm>

namespace hh {

/// A colour moving from one value to another over a span of game time, read at any moment:
/// nothing has to advance it, so it stands still exactly while game time does.
struct Fade {
    Color from = Color::white();
    Color to = Color::white();
    double start = 0;   ///< game seconds when it began
    float duration = 0; ///< seconds; 0 or less reaches `to` at once

    /// The colour at game time `now`: `from` at the start, `to` from start + duration on.
    Color at(double now) const {
        double t = duration > 0 ? std::clamp((now - start) / duration, 0.0, 1.0) : 1.0;
        auto mix = [t](float a, float b) { return static_cast<float>(a + (b - a) * t); };
        return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
    }
    /// Whether it is still under way at `now`.
    bool running(double now) const { return duration > 0 && now < start + duration; }
};

} // namespace hh
