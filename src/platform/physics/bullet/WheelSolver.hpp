#pragma once

#include "platform/physics/WheelSettings.hpp"
#include "platform/physics/WheelState.hpp"
#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/physics/bullet/GroundProbe.hpp"

#include <btBulletDynamicsCommon.h>

#include <span>
#include <vector>

namespace hh {

/// One wheel as the solver sees it: settings, the driver's controls, where its strut sits on
/// the body, and its running state.
struct WheelUnit {
    const WheelSettings* settings = nullptr;
    WheelControl control;
    /// Top of the strut in the body's frame (relative to its centre of mass); the basis gives
    /// the wheel's axes: y is up along the strut, z is forward before steering.
    btTransform mount = btTransform::getIdentity();
    WheelState state;
};

/// One wheel's working values within a solve.
struct WheelRow {
    WheelUnit* unit = nullptr;
    // From the ray placement.
    btVector3 from, to; ///< the ground ray: see WheelSolver::strutRay
    // From the ground probe.
    bool grounded = false;
    RayHit hit;
    float hitDistance = 0; ///< from the strut top down to the ground (sunk in), metres
    GroundSurface surface = GroundSurface::dirtRoad; ///< what the ground is made of
    float reach = 0; ///< travel plus radius: the farthest the ground may lie
    float travel = 0;
    btVector3 up, fwd, axle; ///< strut axis, steered forward, the wheel's axle
    // From the preparation.
    bool locked = false;           ///< braked and held still: the rolling row has no spin term
    bool bottomed = false;         ///< pushed past its travel: the bump-stop row is active
    btRigidBody* ground = nullptr; ///< a moving body under the wheel, or null
    btVector3 contactPoint, point, arm, normal, side;
    btVector3 groundVel{0, 0, 0};
    float inertia = 1; ///< spin inertia, kg m^2
    float radius = 0.5f;
    float springImpulse = 0;
    float bumpBias = 0;
    float kN = 0, kF = 0, kS = 0;   ///< effective inverse masses of the rows
    float softF = 0, softS = 0;     ///< slip per force of the tyre's linear range
    float invDenF = 0, invDenS = 0; ///< 1 / (the rows' inverse mass plus softness per step)
    float pN = 0, pF = 0, pS = 0;   ///< accumulated impulses
    float gripF = 0, gripS = 0;     ///< friction coefficients at the last measured slips
    btVector3 armN, armF, armS;     ///< arm x direction: the rows' angular Jacobians
    btVector3 turnN, turnF, turnS;  ///< body turn per unit impulse of each row
    float brakeLo = 0, brakeHi = 0; ///< bounds on pF of a locked wheel (what its brake holds)
};

/// Storage a solve works in, kept by the caller so that a warm solve allocates nothing.
struct WheelScratch {
    std::vector<WheelRow> rows;
    std::vector<btVector3> rayEnds; ///< both ends of every wheel's ground ray
    bool dynamic = false;           ///< the body moves under forces (not static or kinematic)
    btVector3 v0, w0;               ///< the body's velocities before the step
    btVector3 v, w; ///< as the coming world step would leave them, wheel impulses included
};

/// Our wheel model on ground probes (Bullet ray casts by default). Each step, for the wheels
/// of one body: a probe per wheel finds the ground; the spring and damper push along the
/// contact normal; then a small sequential-impulse solve over all the body's wheels finds the
/// tyre forces (rolling, sideways and bump-stop rows, limited by the slip curves and a
/// combined friction ellipse) against the body's velocity as the coming world step will
/// integrate it. The resulting forces are added to the body; the world step applies them.
class WheelSolver {
public:
    /// Solves one step: the four stages below in order. `extraForce`/`extraTorque` are forces
    /// that will act on the body in the step but are not yet on it (last step's joint loads).
    static void solve(GroundProbe& probe, btRigidBody& body, std::span<WheelUnit* const> wheels,
                      const btVector3& extraForce, const btVector3& extraTorque, float seconds,
                      WheelScratch& scratch);

    /// The ray a wheel finds the ground with: from a quarter radius above its strut top (so
    /// that a wheel pushed past its travel still sees the ground) to travel + radius below.
    static void strutRay(const btTransform& bodyPose, const WheelUnit& unit, btVector3& from,
                         btVector3& to);
    /// Stage 1: where the ground lies under each wheel (`placeRays`, then `castRays`).
    static void probeGround(GroundProbe& probe, const btRigidBody& body,
                            std::span<WheelUnit* const> wheels, WheelScratch& scratch);
    /// Stage 1a: each wheel's axes and ground ray, its ends also in `scratch.rayEnds` (for a
    /// probe that gathers what the rays may reach before they are cast).
    static void placeRays(const btRigidBody& body, std::span<WheelUnit* const> wheels,
                          WheelScratch& scratch);
    /// Stage 1b: the ground along each placed ray.
    static void castRays(const GroundProbe& probe, const btRigidBody& body, WheelScratch& scratch);
    /// Stage 2: motor and brake on the spin, spring and damper impulses, and the rows of the
    /// grounded wheels.
    static void prepare(const btRigidBody& body, const btVector3& extraForce,
                        const btVector3& extraTorque, float seconds, WheelScratch& scratch);
    /// Stage 3: the sequential-impulse iterations over the tyre and bump-stop rows.
    static void iterate(const btRigidBody& body, float seconds, WheelScratch& scratch);
    /// Stage 4: the forces onto the body and the ground, and the wheels' new state.
    static void apply(btRigidBody& body, float seconds, WheelScratch& scratch);

    /// After the world step: slips measured on the step's result (used for the next step's
    /// grip), and the visible wheel's spin angle.
    static void afterStep(const btRigidBody& body, std::span<WheelUnit* const> wheels,
                          float seconds);

    /// Grip of a curve at a slip (its sign ignored), stiffness included.
    static float grip(const FrictionCurve& curve, float slip);
};

} // namespace hh
