#pragma once

namespace hh {

/// The size in pixels a page's canvas draws at: its size on the page (CSS pixels) times the
/// display's pixel ratio, with the ratio held to kMaxPixelRatio and the longer side to
/// kMaxLongSide, so that a phone's dense display is not drawn at three pixels a point.
struct CanvasSize {
    /// The most drawn pixels per CSS pixel, either way.
    static constexpr double kMaxPixelRatio = 2.0;
    /// The most pixels along the longer side; the shorter keeps the page's shape.
    static constexpr int kMaxLongSide = 1920;

    int width = 0;  ///< pixels, at least 1
    int height = 0; ///< pixels, at least 1

    /// The drawing size for a canvas of `cssWidth` x `cssHeight` on a display of
    /// `pixelRatio` (devicePixelRatio; one that is not above 0 counts as 1).
    static CanvasSize fit(double cssWidth, double cssHeight, double pixelRatio);

    bool operator==(const CanvasSize&) const = default;
};

} // namespace hh
