/*
 * Looks up the fixed table of levels and switches between them; an accepted switch sets index,
 * light count and pending flag together.
 */
#include "platform/render/QualitySettings.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>
#include <string>

namespace hh {

const QualityLevel& QualitySettings::levelSettings(int index) {
    return kLevels[static_cast<std::size_t>(std::clamp(index, 0, kLevelCount - 1))];
}

Status QualitySettings::setLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= kLevelCount)
        return Status::failure("graphics quality level " + std::to_string(index) +
                               " is not one of 0.." + std::to_string(kLevelCount - 1));
    level_ = index;
    pixelLightCount = kPixelLightCounts[static_cast<std::size_t>(index)];
    // Overwritten by each accepted switch, so a later call with true clears the flag an earlier
    // deferred one left set.
    expensiveChangesPending = !applyExpensiveChanges;
    logLine("render: graphics quality level " + std::to_string(index) +
            (applyExpensiveChanges ? "" : " (expensive changes deferred)"));
    return {};
}

} // namespace hh
