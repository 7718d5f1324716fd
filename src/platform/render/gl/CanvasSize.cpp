#include "platform/render/gl/CanvasSize.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

CanvasSize CanvasSize::fit(double cssWidth, double cssHeight, double pixelRatio) {
    const double ratio = pixelRatio > 0 ? std::min(pixelRatio, kMaxPixelRatio) : 1.0;
    double w = std::max(0.0, cssWidth) * ratio, h = std::max(0.0, cssHeight) * ratio;
    if (!std::isfinite(w) || !std::isfinite(h)) w = h = 1;
    if (const double longer = std::max(w, h); longer > kMaxLongSide) {
        w *= kMaxLongSide / longer;
        h *= kMaxLongSide / longer;
    }
    // A page laid out with no room at all still gets a pixel, so nothing divides by zero.
    return {std::max(1, static_cast<int>(std::lround(w))),
            std::max(1, static_cast<int>(std::lround(h)))};
}

} // namespace hh
