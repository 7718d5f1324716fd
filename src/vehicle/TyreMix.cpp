#include "vehicle/TyreMix.hpp"

#include <algorithm>

namespace hh {

namespace {

/// Up to the peak of its curves a tyre grips: its working slip is not heard.
constexpr float kQuietSlip = 1;

} // namespace

TyreMix TyreMix::of(std::span<const TyreOnGround> wheels, float fullSpeed, float skidSlip) {
    TyreMix mix;
    if (wheels.empty()) return mix;
    const float share = 1.0f / static_cast<float>(wheels.size());
    float rollingSum = 0;
    int rolling = 0;
    for (const TyreOnGround& w : wheels) {
        if (!w.grounded) continue;
        const float roll = std::clamp(w.speed / std::max(fullSpeed, 0.1f), 0.0f, 1.0f);
        const float spin =
            std::clamp((w.slip - kQuietSlip) / std::max(skidSlip, 0.01f), 0.0f, 1.0f);
        // A skid needs the tread to move over the ground; a tyre at rest is silent.
        const float moving = std::clamp(w.speed / 2.0f, 0.0f, 1.0f);
        switch (w.surface) {
        case GroundSurface::gravel:
            mix.gravel += share * std::min(1.0f, roll + 0.5f * spin * moving);
            mix.skid += share * 0.4f * spin * moving;
            break;
        case GroundSurface::sand:
            mix.gravel += share * 0.5f * std::min(1.0f, roll + 0.5f * spin * moving);
            break;
        case GroundSurface::mud:
            mix.mud += share * std::min(1.0f, 0.8f * roll + spin * moving);
            break;
        case GroundSurface::shallowWater:
            mix.water += share * std::min(1.0f, roll + 0.4f * spin * moving);
            break;
        case GroundSurface::rock:
        case GroundSurface::dirtRoad:
            mix.skid += share * spin * moving;
            break;
        case GroundSurface::grass:
            break;
        }
        rollingSum += roll;
        ++rolling;
    }
    if (rolling) mix.pitch = 0.8f + 0.4f * rollingSum / static_cast<float>(rolling);
    return mix;
}

} // namespace hh
