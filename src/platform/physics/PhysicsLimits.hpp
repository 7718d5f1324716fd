#pragma once

#include "platform/scene/FieldRange.hpp"

/// What the physics takes on, and the ranges of its fields. docs/limits.md ("Physics") gives
/// the reasons.
namespace hh::physicsLimits {

// --- lengths, and what the simulation may give back -----------------------------------------

/// Largest size or offset of a shape or a joint, metres: 10 km (the largest level is 1.7 km).
inline constexpr double kMaxLength = 1e4;
/// Smallest measure of a built shape, metres; a smaller one is built this size.
inline constexpr float kMinShapeSize = 1e-3f;
/// A body farther out along any axis, metres, has left the world: float steps are 6 cm there.
inline constexpr float kMaxCoordinate = 1e6f;
/// Fastest a body may move, metres per second, and turn, radians per second.
inline constexpr float kMaxSpeed = 1e4f;
inline constexpr float kMaxAngularSpeed = 1e4f;
/// Largest force (newtons) and torque (newton-metres) game code may add in one call.
inline constexpr float kMaxForce = 1e9f;
inline constexpr float kMaxTorque = 1e9f;

// --- field ranges ---------------------------------------------------------------------------
// What says what a thing is (masses, sizes, springs, the tyre) refuses a value beyond its
// range: the loader refuses the scene, and a value game code writes leaves the last accepted
// one standing. Controls, and settings whose end means the same as anything beyond it, clamp.

inline constexpr FieldRange kLength{-kMaxLength, kMaxLength}; ///< offsets, anchors, axes
inline constexpr FieldRange kSize{0, kMaxLength};             ///< collider and terrain sizes

inline constexpr FieldRange kBodyMass{0.01, 1e5};                   ///< kilograms
inline constexpr FieldRange kDrag = FieldRange::clamped(0, 1e3);    ///< per second
inline constexpr FieldRange kReliefHeight{-kMaxLength, kMaxLength}; ///< metres

inline constexpr FieldRange kHingeMin = FieldRange::clamped(-180, 0); ///< degrees
inline constexpr FieldRange kHingeMax = FieldRange::clamped(0, 180);  ///< degrees
inline constexpr FieldRange kHitchTurn = FieldRange::clamped(0, 180); ///< pitch, roll: degrees
inline constexpr FieldRange kHitchYaw = FieldRange::clamped(0, 89);   ///< the middle axis

inline constexpr FieldRange kWheelRadius{0.01, 10};                ///< metres
inline constexpr FieldRange kSuspensionDistance{0, 10};            ///< metres
inline constexpr FieldRange kSpring{0, 1e6};                       ///< newtons per metre
inline constexpr FieldRange kDamper{0, 1e5};                       ///< newton-seconds per metre
inline constexpr FieldRange kTargetPosition{0, 1};                 ///< share of the travel
inline constexpr FieldRange kWheelMass{0.1, 1e4};                  ///< kilograms
inline constexpr FieldRange kForceAppPointDistance{-10, 10};       ///< metres
inline constexpr FieldRange kSlip{1e-3, 100};                      ///< slip ratio or angle's tan
inline constexpr FieldRange kGrip{0, 100};                         ///< friction coefficient
inline constexpr FieldRange kMaxRpm = FieldRange::clamped(0, 1e5); ///< revolutions a minute
inline constexpr FieldRange kMotorTorque = FieldRange::clamped(-1e6, 1e6); ///< newton-metres
inline constexpr FieldRange kBrakeTorque = FieldRange::clamped(0, 1e6);    ///< newton-metres
inline constexpr FieldRange kSteerAngle = FieldRange::clamped(-90, 90);    ///< degrees

} // namespace hh::physicsLimits
