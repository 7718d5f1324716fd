#pragma once

#include "platform/core/Color.hpp"
#include "settings/FrameTimeOverlay.hpp"

#include <string_view>

namespace hh {

/// The frame-time overlay in the scene's own colour, upper left, with a font as tall as its
/// rectangle (a fifteenth of the screen).
class FPS : public FrameTimeOverlay {
public:
    static constexpr std::string_view kType = "FPS";

    Color color = Color::white(); ///< colour of the text

    void describeFields(Fields& f) override;

protected:
    FrameTimeText layout(int h) const override;
};

} // namespace hh
