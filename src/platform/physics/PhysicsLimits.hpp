#pragma once

#include "platform/scene/FieldRange.hpp"

#include <cstddef>

/// What the physics of one scene takes on, and the ranges of its fields. docs/limits.md
/// ("Physics") gives the reasons. Driven by the autopilot, every level with every truck holds
/// at most 3 bodies, 108 colliders (96 of them triggers), 5 in one body, 1 joint, 10 wheels
/// and 689² terrain heights, with 10 overlapping pairs, 20 contact manifolds and 88 terrain
/// cells walked a step; no level has a mesh collider.
namespace hh::physicsLimits {

// --- what one world simulates at once ------------------------------------------------------
// What comes beyond a limit is left out with one log line for the world: a body stays where
// its object is, a collider collides with nothing, a joint ties nothing, a wheel finds no
// ground. One left out stays out until it is enabled again.

inline constexpr std::size_t kMaxBodies = 256;
inline constexpr std::size_t kMaxColliders = 4096; ///< static, trigger and body parts together
/// Solid colliders one body is made of (a body is rebuilt from all of them as each comes).
inline constexpr std::size_t kMaxBodyParts = 128;
inline constexpr std::size_t kMaxJoints = 256;
inline constexpr std::size_t kMaxWheels = 256;
/// Height samples of the terrains together: 2 of the largest (4097²), 128 MiB of heights.
inline constexpr std::size_t kMaxTerrainSamples = std::size_t{2} * 4097 * 4097;
/// Triangles of the mesh colliders together (Bullet's tree takes about 60 bytes a triangle).
inline constexpr std::size_t kMaxMeshTriangles = std::size_t{1} << 20;
/// Bytes of mesh files one world reads, all told: what parsing them may cost.
inline constexpr std::size_t kMaxMeshFileBytes = std::size_t{32} << 20;
/// Pairs of objects whose boxes overlap that the broadphase keeps: no new pair is made beyond
/// them (the two pass through each other) until pairs go.
inline constexpr std::size_t kMaxPairs = 4096;
/// Contact manifolds, one for each pair of touching shapes: a pair whose narrowphase could take
/// the world past them is not tested.
inline constexpr std::size_t kMaxManifolds = 2048;
/// Terrain cells the narrowphase may walk in one step (those under each shape's box): a pair
/// that would pass them is not tested against the ground in that step.
inline constexpr std::size_t kMaxTerrainCellsPerStep = 16384;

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
