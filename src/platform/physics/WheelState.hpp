#pragma once

#include "platform/core/Vector3.hpp"
#include "platform/physics/GroundSurface.hpp"

namespace hh {

/// Where a wheel touches the ground, as of the last physics step.
struct WheelContact {
    Vector3 point;       ///< world contact point, metres
    Vector3 normal;      ///< ground normal at the point, length 1
    Vector3 forwardDir;  ///< rolling direction in the ground plane, length 1
    Vector3 sidewaysDir; ///< across the rolling direction in the ground plane, length 1
    float force = 0;     ///< suspension force along the normal, newtons
    float forwardSlip =
        0; ///< slip ratio along the rolling direction (positive: wheel spins faster than it rolls)
    float sidewaysSlip = 0; ///< lateral slip (lateral speed over rolling speed)
    GroundSurface surface = GroundSurface::dirtRoad; ///< what the ground is made of there
};

/// A wheel's running state, filled by the wheel solver each physics step.
struct WheelState {
    bool grounded = false;     ///< touched the ground in the last step
    WheelContact contact;      ///< valid while grounded
    float compression = 0;     ///< metres the suspension is pushed in, 0..suspensionDistance
    float angularVelocity = 0; ///< wheel spin, radians per second, positive rolls forward
    float spinAngle = 0;       ///< accumulated spin for the visible wheel, degrees 0..360
    float sprungMass = 0;      ///< kilograms of the body carried by this wheel
    const void* groundObject = nullptr; ///< the Bullet object under the wheel (backend use)
    int groundChild = -1;               ///< its compound child, -1 when none
};

} // namespace hh
