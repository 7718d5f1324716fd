#pragma once

namespace hh {

class Fields;

/// A tyre's grip as a function of slip: it rises to the extremum, then falls to the asymptote
/// and stays there. Values are friction coefficients (force / load) before `stiffness`.
struct FrictionCurve {
    float extremumSlip = 0.4f;  ///< slip of the peak grip (forward: slip ratio; sideways: lateral /
                                ///< rolling speed), > 0
    float extremumValue = 1.0f; ///< grip at the peak, ≥ 0, default 1
    float asymptoteSlip = 0.8f; ///< slip from which the grip stays at the asymptote, > extremumSlip
    float asymptoteValue = 0.5f; ///< grip of a sliding tyre, ≥ 0, default 0.5
    float stiffness = 1.0f;      ///< factor on the whole curve (surface grip), ≥ 0, default 1

    /// Declares the curve's scene fields (a wheel prefixes them "forward", "sideways").
    void describe(Fields& f);
};

/// The suspension spring of a wheel. At the target position the spring carries the wheel's
/// sprung mass; away from it the force changes by `spring` newtons per metre.
struct SuspensionSpring {
    float spring = 35000; ///< newtons per metre, ≥ 0, default 35000
    float damper = 4500;  ///< newton-seconds per metre, ≥ 0, default 4500
    float targetPosition =
        0.5f; ///< rest point along the travel: 0 fully extended, 1 fully compressed

    /// Declares the spring's scene fields.
    void describe(Fields& f);
};

/// Everything about a wheel that does not change while it runs: size, suspension and tyre.
struct WheelSettings {
    float radius = 0.5f;               ///< metres, > 0, default 0.5
    float suspensionDistance = 0.3f;   ///< metres of suspension travel, ≥ 0, default 0.3
    SuspensionSpring suspensionSpring; ///< spring, damper and rest point
    float mass = 20; ///< kilograms of the wheel (its spin inertia), > 0, default 20
    float forceAppPointDistance =
        0; ///< metres above the contact point where tyre forces act, default 0
    FrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};   ///< along the rolling direction
    FrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; ///< across it
    float maxRpm = 1500; ///< cap on the wheel's spin, revolutions per minute, default 1500
};

/// What the driver sets on a wheel.
struct WheelControl {
    float motorTorque = 0; ///< newton-metres, positive drives forward, default 0
    float brakeTorque = 0; ///< newton-metres, ≥ 0, default 0
    float steerAngle = 0;  ///< degrees about the wheel's up axis, positive turns right, default 0
};

} // namespace hh
