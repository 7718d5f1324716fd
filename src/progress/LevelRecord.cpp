/*
 * Turns a finish time into stars and tenths, and keeps the best of each per level under two keys.
 * The two are compared separately, so one record can combine different finishes. A missing time
 * key marks a level as unfinished.
 */
#include "progress/LevelRecord.hpp"

#include "platform/prefs/PreferenceEdit.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "progress/ProgressKeys.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace hh {

namespace {

/// A quarter over the par still earns two stars.
constexpr double kTwoStarMargin = 1.25;

} // namespace

int starsForTime(double seconds, float par) {
    // Written as negations so that NaN, which fails every comparison, also earns 0.
    if (!(par > 0) || !(seconds >= 0)) return 0;
    if (seconds <= par) return 3;
    if (seconds <= par * kTwoStarMargin) return 2;
    return 1;
}

int tenthsOf(double seconds) {
    if (!(seconds > 0)) return 0;
    // A hair over, so that 83.4 held as 83.3999 is still 834.
    const double tenths = std::floor(seconds * 10 + 1e-6);
    // Tested before the cast, since converting a double beyond int's range is undefined.
    return tenths >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                     : static_cast<int>(tenths);
}

std::string tenthsText(int tenths) {
    tenths = std::max(tenths, 0);
    char text[32];
    // For 834: 834 / 600 = 1 minute, 83 % 60 = 23 seconds, 4 tenths.
    std::snprintf(text, sizeof text, "%02d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

LevelRecord LevelRecord::read(const PreferenceStore& store, int level) {
    LevelRecord record;
    record.stars = std::clamp(store.readInt(familyKey(keys::kHhStars, level)), 0, kMaxStars);
    const std::string timeKey = familyKey(keys::kHhBestTenths, level);
    // Without the key, tenths stays -1 and finished() is false; a negative saved time reads as 0.
    if (store.has(timeKey)) record.tenths = std::max(store.readInt(timeKey), 0);
    return record;
}

Status LevelRecord::keep(PreferenceStore& store, int level, int stars, int tenths) {
    const std::string starsKey = familyKey(keys::kHhStars, level);
    const std::string timeKey = familyKey(keys::kHhBestTenths, level);
    // Read from the file in the change itself: another game's better record stays.
    return store.update([&](PreferenceEdit& saved) {
        if (stars > saved.readInt(starsKey)) saved.writeInt(starsKey, std::min(stars, kMaxStars));
        // A first time is written whatever it is; later only a strictly shorter one.
        if (!saved.has(timeKey) || tenths < saved.readInt(timeKey)) saved.writeInt(timeKey, tenths);
    });
}

} // namespace hh
