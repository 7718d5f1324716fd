#pragma once

#include "settings/FrameTimeOverlay.hpp"

#include <string_view>

namespace hh {

/// The frame-time overlay in black, centred at the top, in a thin rectangle (a fiftieth of
/// the screen) with a font of a thirtieth of it.
class FPSDisplay : public FrameTimeOverlay {
public:
    static constexpr std::string_view kType = "FPSDisplay";

protected:
    FrameTimeText layout(int h) const override;
};

} // namespace hh
