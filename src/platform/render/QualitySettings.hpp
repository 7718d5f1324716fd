#pragma once

#include "platform/core/Result.hpp"

#include <array>

namespace hh {

/// The graphics quality in use, an engine-wide setting that survives scene loads: a level
/// index (0 the fastest .. 5 the finest) and what the level sets, such as how many lights
/// may light each pixel. The renderer reads it every frame.
class QualitySettings {
public:
    static constexpr int kLevelCount = 6;
    /// Per level: the most lights that light a pixel one by one (the others per vertex).
    static constexpr std::array<int, kLevelCount> kPixelLightCounts{0, 0, 1, 2, 3, 4};

    /// The level in use, 0..kLevelCount-1.
    int level() const { return level_; }
    /// Switches to level `index`; its per-pixel light count comes with it. Without
    /// `applyExpensiveChanges` the changes that cost a pause (anti-aliasing) wait for the
    /// renderer's next restart, and `expensiveChangesPending` says so. An index out of range
    /// is refused and changes nothing.
    [[nodiscard]] Status setLevel(int index, bool applyExpensiveChanges);

    /// The most lights that light each pixel one by one; set by the level, or directly.
    int pixelLightCount = kPixelLightCounts[kLevelCount - 1];
    /// Whether the level's expensive changes are still to be applied.
    bool expensiveChangesPending = false;

private:
    int level_ = kLevelCount - 1;
};

} // namespace hh
