#pragma once

#include "platform/physics/GroundSurface.hpp"

#include <span>

namespace hh {

/// One wheel as the tyre sounds hear it.
struct TyreOnGround {
    bool grounded = false;
    GroundSurface surface = GroundSurface::dirtRoad;
    float speed = 0; ///< metres per second the tread moves (spin times radius), its size
    /// How far the tyre slips against the peak of its slip curves: the larger of its forward
    /// and sideways slips, each over its curve's extremum slip (1 at the peak of grip).
    float slip = 0;
};

/// How loud each ground sound is, 0..1, and how fast the rolling ones play: the wheels'
/// shares summed over the truck. A wheel rolling on gravel or sand crunches, in mud it
/// squelches (the more as it spins), in water it splashes; a wheel sliding on rock, a road
/// or gravel skids. A wheel in the air or at rest adds nothing.
struct TyreMix {
    float gravel = 0, mud = 0, water = 0, skid = 0;
    float pitch = 1; ///< of the rolling sounds, 0.8 at a crawl to 1.2 at full speed

    /// `fullSpeed`: metres per second from which rolling is at full volume; `skidSlip`: how
    /// far past the peak (in the same measure as `slip`) a skid rises from nothing to full.
    static TyreMix of(std::span<const TyreOnGround> wheels, float fullSpeed = 12,
                      float skidSlip = 0.5f);
};

} // namespace hh
