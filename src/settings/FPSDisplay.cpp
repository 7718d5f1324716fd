/*
 * Supplies the fixed black, centred layout of the frame-time overlay.
 */
#include "settings/FPSDisplay.hpp"

namespace hh {

FrameTimeText FPSDisplay::layout(int h) const {
    FrameTimeText t;
    // Division truncates: at 1080 pixels the rectangle is 21 high and the font 36.
    t.height = 2 * h / 100;
    t.fontSize = 2 * h / 60;
    t.alignment = FrameTimeText::Alignment::UpperCenter;
    t.color = Color::black();
    return t;
}

} // namespace hh
