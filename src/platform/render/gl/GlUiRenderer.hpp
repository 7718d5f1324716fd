#pragma once

#include "platform/ui/UiDrawList.hpp"

namespace hh {

/// Draws the user interface over the frame: its quads in screen pixels.
class GlUiRenderer {
public:
    void draw(const UiDrawList& ui, int width, int height) {
        (void)ui;
        (void)width;
        (void)height;
    }
};

} // namespace hh
