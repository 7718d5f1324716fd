/*
 * Draws a recorded run as three lines in an RGBA picture held in memory. draw() fills the
 * background, finds the range of each value, then lays down grid, axes and lines in that order,
 * later pixels replacing earlier ones without blending. place() turns a distance and a 0 to 1
 * fraction into a pixel for grid, axes and lines alike, so they stay aligned, and Canvas does the
 * writing.
 */
#include "level/run/RunChart.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

class Canvas {
public:
    explicit Canvas(RunChart& c) : c_(c) {}
    void put(int x, int y, RunChart::Rgba colour) {
        // Pixels outside the picture are dropped, so callers need not clip their lines.
        if (x < 0 || y < 0 || x >= c_.width || y >= c_.height) return;
        std::copy(colour.begin(), colour.end(),
                  c_.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * c_.width + x) * 4);
    }
    /// A line two pixels thick, stepped along its longer axis.
    void line(int x0, int y0, int x1, int y1, RunChart::Rgba colour) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        // Both ends are drawn. From (0, 0) to (4, 2) there are 4 steps and y goes 0, 1, 1, 2, 2;
        // when both ends are the same point, t stays 0 and one dot is drawn.
        for (int i = 0; i <= steps; ++i) {
            const float t = steps ? static_cast<float>(i) / static_cast<float>(steps) : 0.0f;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            put(x, y, colour);
            put(x, y + 1, colour);
        }
    }

private:
    RunChart& c_;
};

} // namespace

std::array<int, 2> RunChart::place(float distance, float fraction, float maxDistance) const {
    const float w = static_cast<float>(width - 2 * kMargin - 1);
    // One pixel more is taken off than for the width, as line() also fills the row below. In a
    // picture 100 high, h is 82: fraction 0 lands on row 90 and fraction 1 on row 8.
    const float h = static_cast<float>(height - 2 * kMargin - 2);
    // Values out of the ordinary (a range too wide for a float) land on the axes.
    const float rx = maxDistance > 0 ? distance / maxDistance : 0.0f;
    const float fx = std::isfinite(rx) ? std::clamp(rx, 0.0f, 1.0f) : 0.0f;
    const float fy = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    return {kMargin + static_cast<int>(std::lround(fx * w)),
            height - kMargin - 2 - static_cast<int>(std::lround(fy * h))};
}

RunChart RunChart::draw(const RunRecording& run, int width, int height) {
    RunChart c;
    // The smallest picture is 20 by 20, which keeps both spans in place() above zero.
    c.width = std::max(width, 2 * kMargin + 4);
    c.height = std::max(height, 2 * kMargin + 4);
    c.rgba.resize(static_cast<std::size_t>(c.width) * c.height * 4);
    for (std::size_t i = 0; i < c.rgba.size(); i += 4)
        std::copy(kBackground.begin(), kBackground.end(), c.rgba.begin() + i);
    Canvas canvas(c);

    float maxDistance = 0, maxSpeed = 0, maxFuel = 0;
    float lowest = 0, highest = 0;
    for (std::size_t i = 0; i < run.steps.size(); ++i) {
        const RunRecording::Step& s = run.steps[i];
        maxDistance = std::max(maxDistance, s.distance);
        maxSpeed = std::max(maxSpeed, s.speed);
        maxFuel = std::max(maxFuel, s.fuel);
        const float y = s.root.position.y;
        // The first sample sets both ends, as starting from 0 would stretch the range of a run
        // driven far above or below height 0.
        lowest = i == 0 ? y : std::min(lowest, y);
        highest = i == 0 ? y : std::max(highest, y);
    }
    // Quarter lines across, then the axes over them: the distance along the bottom, the
    // values up the left.
    for (int k = 1; k <= 4; ++k) {
        auto [x0, y] = c.place(0, k / 4.0f, 1);
        auto [x1, unused] = c.place(1, k / 4.0f, 1);
        (void)unused;
        // Every second pixel, which makes the grid lines dotted.
        for (int x = x0; x <= x1; x += 2)
            canvas.put(x, y, kGrid);
    }
    const auto origin = c.place(0, 0, 1);
    const auto right = c.place(1, 0, 1);
    const auto top = c.place(0, 1, 1);
    canvas.line(origin[0], origin[1] + 1, right[0], right[1] + 1, kAxes);
    canvas.line(origin[0] - 1, origin[1] + 1, top[0] - 1, top[1], kAxes);

    const float span = highest - lowest;
    auto series = [&](RunChart::Rgba colour, auto value) {
        std::array<int, 2> last{};
        for (std::size_t i = 0; i < run.steps.size(); ++i) {
            const std::array<int, 2> p =
                c.place(run.steps[i].distance, value(run.steps[i]), maxDistance);
            if (i > 0) canvas.line(last[0], last[1], p[0], p[1], colour);
            last = p;
        }
        // A single step has nothing to join to, so it is drawn as a dot.
        if (run.steps.size() == 1) canvas.line(last[0], last[1], last[0], last[1], colour);
    };
    // Height first, then fuel, then speed on top: the line that changes most stays visible.
    series(kHeight, [&](const RunRecording::Step& s) {
        // A run on level ground has no height range to divide by and is drawn at mid-height.
        return span > 0 ? (s.root.position.y - lowest) / span : 0.5f;
    });
    series(kFuel, [&](const RunRecording::Step& s) { return maxFuel > 0 ? s.fuel / maxFuel : 0; });
    series(kSpeed,
           [&](const RunRecording::Step& s) { return maxSpeed > 0 ? s.speed / maxSpeed : 0; });
    return c;
}

RunChart::Rgba RunChart::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const auto i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

} // namespace hh
