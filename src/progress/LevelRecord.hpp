#pragma once

#include "platform/core/Result.hpp"

#include <string>

namespace hh {

class PreferenceStore;

/// The most stars a finish can earn.
inline constexpr int kMaxStars = 3;

/// Stars a finish in `seconds` earns against the level's par: three at or inside the par,
/// two within a quarter over it, one for any slower finish; none without a par (free mode).
int starsForTime(double seconds, float par);

/// A time in whole tenths of a second, cut down (as the clock cuts its seconds): 83.47 s is 834.
int tenthsOf(double seconds);

/// Tenths of a second as "MM:SS.t" (minutes at least two digits): 834 is "01:23.4".
std::string tenthsText(int tenths);

/// What a level's finishes have earned so far: its most stars and its best time.
struct LevelRecord {
    int stars = 0;   ///< 0 until the level is first finished
    int tenths = -1; ///< best time in tenths of a second; -1 until the level is finished
    bool finished() const { return tenths >= 0; }

    /// The record of level `level` as the store holds it.
    static LevelRecord read(const PreferenceStore& store, int level);
    /// Keeps a finish in `tenths` that earned `stars` when it betters the record the file
    /// holds now (more stars, or a shorter time; each kept on its own), in one change.
    static Status keep(PreferenceStore& store, int level, int stars, int tenths);
};

} // namespace hh
