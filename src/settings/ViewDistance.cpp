/*
 * Turns a stored view distance into a usable far clipping distance.
 */
#include "settings/ViewDistance.hpp"

#include "progress/ProgressKeys.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

float farClipFor(float viewDistance) {
    // NaN needs the finiteness test, since comparing it with 0 is false and std::max would return
    // it.
    if (!std::isfinite(viewDistance) || viewDistance <= 0) return keys::kDefaultViewDistance;
    return std::max(viewDistance, kMinViewDistance);
}

} // namespace hh
