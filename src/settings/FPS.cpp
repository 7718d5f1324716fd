/*
 * Supplies the layout of the frame-time overlay whose colour is a described field.
 */
#include "settings/FPS.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void FPS::describeFields(Fields& f) {
    f.field<&FPS::color>(*this);
}

FrameTimeText FPS::layout(int h) const {
    FrameTimeText t;
    // Integer arithmetic: a screen 1080 pixels high gives 2160 / 30 = 72.
    t.height = 2 * h / 30;
    t.fontSize = 2 * h / 30;
    t.alignment = FrameTimeText::Alignment::UpperLeft;
    t.color = color;
    return t;
}

} // namespace hh
