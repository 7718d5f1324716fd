#pragma once

#include <algorithm>
#include <cmath>

namespace hh {

/// A rectangle of whole pixels of a screen, from its bottom-left corner.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Where a picture of the shape `aspect` (width / height) goes on a `width` x `height`
/// screen: the largest centred rectangle of that shape, with bars beside it; the whole screen
/// for no shape (0 or less) or one within a percent of the screen's. The renderer draws a
/// camera of a fixed shape there, and the user interface is laid out in the same box.
inline PixelBox aspectBox(int width, int height, float aspect) {
    const PixelBox whole{0, 0, width, height};
    if (!(aspect > 0) || width < 1 || height < 1) return whole;
    const float screen = static_cast<float>(width) / static_cast<float>(height);
    if (std::abs(aspect / screen - 1) < 0.01f) return whole;
    const int w =
        aspect > screen ? width : std::max(1, static_cast<int>(std::lround(height * aspect)));
    const int h =
        aspect > screen ? std::max(1, static_cast<int>(std::lround(width / aspect))) : height;
    return {(width - w) / 2, (height - h) / 2, w, h};
}

} // namespace hh
