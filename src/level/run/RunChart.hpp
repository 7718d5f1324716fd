#pragma once

#include "level/run/RunRecording.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace hh {

/// The end-of-run chart: speed, fuel and height over the distance driven, three lines in
/// their own colours over axes, each line scaled to its own range (0 to its top, the height
/// from its lowest to its highest), drawn in software into an RGBA picture.
struct RunChart {
    using Rgba = std::array<std::uint8_t, 4>;
    static constexpr Rgba kBackground{16, 22, 30, 235};
    static constexpr Rgba kAxes{200, 205, 215, 255};
    static constexpr Rgba kGrid{55, 62, 74, 255};
    static constexpr Rgba kSpeed{240, 90, 60, 255};
    static constexpr Rgba kFuel{90, 210, 100, 255};
    static constexpr Rgba kHeight{90, 160, 250, 255};
    static constexpr int kMargin = 8; ///< pixels between the picture's edge and the axes

    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; ///< width × height × 4 bytes, the top row first

    /// Draws the chart of `run` (an empty run draws only the axes).
    static RunChart draw(const RunRecording& run, int width, int height);
    /// The pixel at (x, y) from the top-left corner.
    Rgba at(int x, int y) const;
    /// Where a sample at `distance` with the value `fraction` (0 bottom .. 1 top of its line's
    /// range) lands, in pixels from the top-left.
    std::array<int, 2> place(float distance, float fraction, float maxDistance) const;
};

} // namespace hh
