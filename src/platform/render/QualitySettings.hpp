#pragma once

#include "platform/core/Result.hpp"

#include <array>

namespace hh {

/// What one graphics quality level chooses: how many lights light each pixel one by one,
/// the sun's shadow map and whether the cameras' image effects run.
struct QualityLevel {
    int pixelLightCount = 4;    ///< lights lit per pixel; the others per vertex
    int shadowMapSize = 2048;   ///< texels per side of the sun's shadow map; 0: no shadows
    float shadowDistance = 100; ///< metres from the camera that shadows reach
    bool imageEffects = true;   ///< bloom and colour grading on the cameras
};

/// The graphics quality in use, an engine-wide setting that survives scene loads: a level
/// index (0 the fastest .. 5 the finest) and what the level sets, such as how many lights
/// may light each pixel. The renderer reads it every frame.
class QualitySettings {
public:
    static constexpr int kLevelCount = 6;
    /// What each level chooses, from the fastest to the finest.
    static constexpr std::array<QualityLevel, kLevelCount> kLevels{{
        {0, 0, 0, false},
        {0, 0, 0, false},
        {1, 512, 40, true},
        {2, 1024, 60, true},
        {3, 2048, 80, true},
        {4, 2048, 100, true},
    }};
    /// Per level: the most lights that light a pixel one by one (the others per vertex).
    static constexpr std::array<int, kLevelCount> kPixelLightCounts{
        kLevels[0].pixelLightCount, kLevels[1].pixelLightCount, kLevels[2].pixelLightCount,
        kLevels[3].pixelLightCount, kLevels[4].pixelLightCount, kLevels[5].pixelLightCount};

    /// What level `index` chooses; an index out of range is clamped to 0..kLevelCount-1.
    static const QualityLevel& levelSettings(int index);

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
