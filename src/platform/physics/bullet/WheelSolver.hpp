#pragma once

#include "platform/physics/WheelSettings.hpp"
#include "platform/physics/WheelState.hpp"
#include "platform/physics/bullet/BulletWorld.hpp"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace hh {

class GroundProbe;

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

/// Our wheel model on Bullet ray casts. Each step, for the wheels of one body: a ray per wheel
/// finds the ground; the spring and damper push along the contact normal; then a small
/// sequential-impulse solve over all the body's wheels finds the tyre forces (rolling,
/// sideways and bump-stop rows, limited by the slip curves and a combined friction ellipse)
/// against the body's velocity as the coming world step will integrate it. The resulting
/// forces are added to the body; the world step applies them.
class WheelSolver {
public:
    /// Solves one step. `extraForce`/`extraTorque` are forces that will act on the body in the
    /// step but are not yet on it (last step's joint loads). `ground`, when given, finds the
    /// ground under the wheels in place of the world's ray test (a hook for the benchmark until
    /// the ground probe is wired in).
    static void solve(const BulletWorld& world, btRigidBody& body,
                      const std::vector<WheelUnit*>& wheels, const btVector3& extraForce,
                      const btVector3& extraTorque, float seconds,
                      const GroundProbe* ground = nullptr);

    /// After the world step: slips measured on the step's result (used for the next step's
    /// grip), and the visible wheel's spin angle.
    static void afterStep(const btRigidBody& body, const std::vector<WheelUnit*>& wheels,
                          float seconds);

    /// Grip of a curve at a slip (its sign ignored), stiffness included.
    static float grip(const FrictionCurve& curve, float slip);
};

} // namespace hh
