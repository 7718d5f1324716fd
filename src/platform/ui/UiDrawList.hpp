#pragma once

#include "platform/core/Color.hpp"

#include <vector>

namespace hh {

/// The user interface of one frame as batched quads in screen pixels (top-left origin, y
/// down), in drawing order.
struct UiDrawList {
    struct Quad {
        float x = 0, y = 0, width = 0, height = 0;
        Color color;
    };
    std::vector<Quad> quads;
};

} // namespace hh
