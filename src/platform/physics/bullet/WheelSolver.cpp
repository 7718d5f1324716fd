#include "platform/physics/bullet/WheelSolver.hpp"

#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/physics/bullet/GroundProbe.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hh {

namespace {

constexpr int kIterations = 8;
constexpr float kBumpStopBias = 0.2f; ///< share of a bump-stop overshoot removed per step
constexpr float kMinSlipSpeed = 1.0f; ///< m/s below which slip is measured against this speed
constexpr float kDegPerRad = 180.0f / std::numbers::pi_v<float>;

/// Per-wheel data of one solve.
struct Row {
    WheelUnit* unit = nullptr;
    bool grounded = false;
    bool locked = false;           ///< braked and held still: the rolling row has no spin term
    bool bottomed = false;         ///< pushed past its travel: the bump-stop row is active
    btRigidBody* ground = nullptr; ///< a moving body under the wheel, or null
    btVector3 contactPoint, point, arm, normal, fwd, side;
    btVector3 groundVel{0, 0, 0};
    float inertia = 1; ///< spin inertia, kg m^2
    float radius = 0.5f;
    float springImpulse = 0;
    float bumpBias = 0;
    float kN = 0, kF = 0, kS = 0;   ///< effective inverse masses of the rows
    float softF = 0, softS = 0;     ///< slip per force of the tyre's linear range
    float pN = 0, pF = 0, pS = 0;   ///< accumulated impulses
    float gripF = 0, gripS = 0;     ///< friction coefficients at the last measured slips
    btVector3 armN, armF, armS;     ///< arm x direction: the rows' angular Jacobians
    btVector3 turnN, turnF, turnS;  ///< body turn per unit impulse of each row
    float brakeLo = 0, brakeHi = 0; ///< bounds on pF of a locked wheel (what its brake holds)
};

/// Angular Jacobian, turn response and effective inverse mass of a row along `dir`.
float prepareRow(const btRigidBody& body, const btVector3& arm, const btVector3& dir,
                 btVector3& armCross, btVector3& turn) {
    armCross = arm.cross(dir);
    turn = body.getInvInertiaTensorWorld() * armCross;
    return body.getInvMass() + armCross.dot(turn);
}

constexpr float kConverged =
    1e-4f; ///< N s: an iteration that changes no impulse more ends the solve

} // namespace

float WheelSolver::grip(const FrictionCurve& c, float slip) {
    float s = std::abs(slip);
    float g;
    if (s <= c.extremumSlip)
        g = c.extremumValue;
    else if (s >= c.asymptoteSlip || c.asymptoteSlip <= c.extremumSlip)
        g = c.asymptoteValue;
    else {
        float t = (s - c.extremumSlip) / (c.asymptoteSlip - c.extremumSlip);
        g = c.extremumValue + (c.asymptoteValue - c.extremumValue) * t;
    }
    return std::max(0.0f, g * c.stiffness);
}

void WheelSolver::solve(const BulletWorld& world, btRigidBody& body,
                        const std::vector<WheelUnit*>& wheels, const btVector3& extraForce,
                        const btVector3& extraTorque, float dt, const GroundProbe* ground) {
    const btTransform& xf = body.getWorldTransform();
    const btVector3 com = xf.getOrigin();
    const btVector3 gravity = body.getGravity();
    const float g = gravity.length();
    const bool dynamic = body.getInvMass() > 0 && !body.isStaticOrKinematicObject();
    const btMatrix3x3& invI = body.getInvInertiaTensorWorld();
    const btVector3 v0 = body.getLinearVelocity();
    const btVector3 w0 = body.getAngularVelocity();

    // The velocity the world step would give the body without the wheels.
    btVector3 v = v0;
    btVector3 w = w0;
    if (dynamic) {
        v += (gravity + (body.getTotalForce() + extraForce) * body.getInvMass()) * dt;
        w += invI * (body.getTotalTorque() + extraTorque) * dt;
    }

    // Reused from step to step: a solve allocates nothing once warmed up.
    static thread_local std::vector<Row> rows;
    rows.assign(wheels.size(), Row{});
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        Row& r = rows[i];
        WheelUnit& u = *wheels[i];
        const WheelSettings& s = *u.settings;
        r.unit = &u;
        r.radius = std::max(s.radius, 0.01f);
        r.inertia = std::max(0.5f * s.mass * r.radius * r.radius, 1e-3f);
        float travel = std::max(s.suspensionDistance, 0.0f);

        btTransform mount = xf * u.mount;
        btVector3 top = mount.getOrigin();
        btVector3 up = mount.getBasis().getColumn(1).normalized();
        btVector3 fwd0 = mount.getBasis().getColumn(2).normalized();
        btVector3 fwd = fwd0.rotate(up, u.control.steerAngle / kDegPerRad);

        // Start above the strut top, so that a wheel pushed past its travel still sees the ground.
        float lead = 0.25f * r.radius;
        float reach = travel + r.radius;
        RayHit hit;
        bool touched = ground ? ground->cast(top + up * lead, top - up * reach, &body, hit)
                              : world.rayCast(top + up * lead, top - up * reach, &body, hit);
        float hitDistance = touched ? hit.fraction * (reach + lead) - lead : reach;
        r.grounded = touched && hitDistance <= reach;

        WheelState& st = u.state;
        float& omega = st.angularVelocity;
        omega += u.control.motorTorque * dt / r.inertia;
        float brake = std::max(u.control.brakeTorque, 0.0f);

        st.grounded = r.grounded;
        st.groundObject = r.grounded ? hit.object : nullptr;
        st.groundChild = r.grounded ? hit.childIndex : -1;
        if (!r.grounded) {
            st.compression = 0;
            st.contact.force = 0;
            // The brake acts on the free spin only.
            omega -= std::copysign(std::min(std::abs(omega), brake * dt / r.inertia), omega);
            continue;
        }

        float compression = reach - hitDistance;
        st.compression = std::clamp(compression, 0.0f, travel);
        r.normal = hit.normal.dot(up) < 0 ? -hit.normal : hit.normal;
        r.contactPoint = hit.point;
        r.point = hit.point + up * s.forceAppPointDistance;
        r.arm = r.point - com;
        if (btRigidBody* other = const_cast<btRigidBody*>(btRigidBody::upcast(hit.object));
            other && other->getInvMass() > 0) {
            r.ground = other;
            r.groundVel =
                other->getVelocityInLocalPoint(hit.point - other->getCenterOfMassPosition());
        }
        r.fwd = (fwd - r.normal * fwd.dot(r.normal));
        if (r.fwd.length2() < 1e-8f) r.fwd = up.cross(mount.getBasis().getColumn(0));
        r.fwd.normalize();
        r.side = r.normal.cross(r.fwd).normalized();

        // Spring and damper along the contact normal (along the strut they would push the body
        // sideways on a slope). The damper sees the velocity before this step's gravity, or a
        // body at rest would be damped against gravity itself.
        btVector3 pointVel0 = v0 + w0.cross(r.arm) - r.groundVel;
        float compressionSpeed = -pointVel0.dot(r.normal);
        const SuspensionSpring& sp = s.suspensionSpring;
        float springForce = st.sprungMass * g +
                            sp.spring * (st.compression - sp.targetPosition * travel) +
                            sp.damper * compressionSpeed;
        springForce = std::max(springForce, 0.0f);
        r.springImpulse = dynamic ? springForce * dt : 0;
        if (dynamic) {
            v += r.normal * (r.springImpulse * body.getInvMass());
            w += invI * r.arm.cross(r.normal * r.springImpulse);
        }
        r.bottomed = compression > travel;
        r.bumpBias = r.bottomed ? kBumpStopBias * (compression - travel) / dt : 0;

        r.kN = prepareRow(body, r.arm, r.normal, r.armN, r.turnN);
        r.kS = prepareRow(body, r.arm, r.side, r.armS, r.turnS);
        float kBodyF = prepareRow(body, r.arm, r.fwd, r.armF, r.turnF);
        r.gripF = grip(s.forwardFriction, st.contact.forwardSlip);
        r.gripS = grip(s.sidewaysFriction, st.contact.sidewaysSlip);

        // A braked wheel is either held still by its brake (solved as locked, so it cannot
        // creep) or turns against a constant brake torque.
        float vLong = pointVel0.dot(r.fwd);
        r.locked = brake > 0 && std::abs(omega) * r.inertia <= brake * dt;
        if (r.locked) {
            float motorImpulse = u.control.motorTorque * dt;
            r.brakeLo = (motorImpulse - brake * dt) / r.radius;
            r.brakeHi = (motorImpulse + brake * dt) / r.radius;
            omega = 0;
            r.kF = kBodyF;
        } else {
            omega -= std::copysign(std::min(std::abs(omega), brake * dt / r.inertia), omega);
            r.kF = kBodyF + r.radius * r.radius / r.inertia;
        }

        // The rising part of the slip curves as softness: slip grows with the force, scaled by
        // the rolling speed, so at a standstill the tyre holds without creeping.
        float load = std::max(springForce, 1.0f);
        float rollSpeed = std::max(std::abs(vLong), std::abs(omega * r.radius));
        const FrictionCurve& ff = s.forwardFriction;
        const FrictionCurve& sf = s.sidewaysFriction;
        r.softF = ff.extremumValue * ff.stiffness > 0
                      ? ff.extremumSlip * rollSpeed / (ff.extremumValue * ff.stiffness * load)
                      : 0;
        r.softS = sf.extremumValue * sf.stiffness > 0
                      ? sf.extremumSlip * std::abs(vLong) / (sf.extremumValue * sf.stiffness * load)
                      : 0;
    }

    if (dynamic) {
        const float invMass = body.getInvMass();
        // Velocities relative to moving ground are kept apart: v - groundVel per row.
        for (int it = 0; it < kIterations; ++it) {
            float largest = 0;
            for (Row& r : rows) {
                if (!r.grounded) continue;
                float& omega = r.unit->state.angularVelocity;
                btVector3 rel = v - r.groundVel;

                if (r.bottomed) {
                    float vn = rel.dot(r.normal) + w.dot(r.armN);
                    float p = std::max(r.pN + (r.bumpBias - vn) / r.kN, 0.0f);
                    float d = p - r.pN;
                    v += r.normal * (d * invMass);
                    w += r.turnN * d;
                    rel = v - r.groundVel;
                    r.pN = p;
                    largest = std::max(largest, std::abs(d));
                }

                float load = r.springImpulse + r.pN;
                if (load <= 0) continue;
                float limF = load * r.gripF;
                float limS = load * r.gripS;

                float slipF = rel.dot(r.fwd) + w.dot(r.armF) - (r.locked ? 0 : omega * r.radius);
                float pF = r.pF - (slipF + r.softF * r.pF / dt) / (r.kF + r.softF / dt);
                pF = std::clamp(pF, -limF, limF);
                if (r.locked) pF = std::clamp(pF, r.brakeLo, r.brakeHi);

                float slipS = rel.dot(r.side) + w.dot(r.armS);
                float pS = r.pS - (slipS + r.softS * r.pS / dt) / (r.kS + r.softS / dt);
                pS = std::clamp(pS, -limS, limS);

                // Combined grip: the forces share one friction ellipse.
                if (limF > 0 && limS > 0) {
                    float e = (pF / limF) * (pF / limF) + (pS / limS) * (pS / limS);
                    if (e > 1) {
                        float k = 1 / std::sqrt(e);
                        pF *= k;
                        pS *= k;
                    }
                }
                float dF = pF - r.pF, dS = pS - r.pS;
                v += (r.fwd * dF + r.side * dS) * invMass;
                w += r.turnF * dF + r.turnS * dS;
                if (!r.locked) omega -= dF * r.radius / r.inertia;
                r.pF = pF;
                r.pS = pS;
                largest = std::max({largest, std::abs(dF), std::abs(dS)});
            }
            if (largest < kConverged) break;
        }
    }

    btVector3 force(0, 0, 0), torque(0, 0, 0);
    for (Row& r : rows) {
        if (!r.grounded) continue;
        WheelUnit& u = *r.unit;
        WheelState& st = u.state;
        btVector3 impulse = r.normal * (r.springImpulse + r.pN) + r.fwd * r.pF + r.side * r.pS;
        force += impulse / dt;
        torque += r.arm.cross(impulse) / dt;
        if (r.ground) {
            btVector3 arm = r.point - r.ground->getCenterOfMassPosition();
            r.ground->applyCentralForce(-impulse / dt);
            r.ground->applyTorque(arm.cross(-impulse / dt));
            r.ground->activate();
        }
        if (r.locked) {
            // A brake that could not hold lets the wheel roll with the ground from now on.
            bool slipping = r.pF <= r.brakeLo + 1e-6f || r.pF >= r.brakeHi - 1e-6f;
            st.angularVelocity =
                slipping ? (v + w.cross(r.arm) - r.groundVel).dot(r.fwd) / r.radius : 0.0f;
        }
        st.contact.point = fromBt(r.contactPoint);
        st.contact.normal = fromBt(r.normal);
        st.contact.forwardDir = fromBt(r.fwd);
        st.contact.sidewaysDir = fromBt(r.side);
        st.contact.force = (r.springImpulse + r.pN) / dt;
    }
    for (WheelUnit* u : wheels) {
        float cap = u->settings->maxRpm * 2 * std::numbers::pi_v<float> / 60;
        u->state.angularVelocity = std::clamp(u->state.angularVelocity, -cap, cap);
    }
    if (dynamic) {
        body.applyCentralForce(force);
        body.applyTorque(torque);
    }
}

void WheelSolver::afterStep(const btRigidBody& body, const std::vector<WheelUnit*>& wheels,
                            float dt) {
    const btVector3 com = body.getCenterOfMassPosition();
    for (WheelUnit* u : wheels) {
        WheelState& st = u->state;
        float radius = std::max(u->settings->radius, 0.01f);
        if (st.grounded) {
            btVector3 point = toBt(st.contact.point);
            btVector3 vel = body.getVelocityInLocalPoint(point - com);
            if (auto* ground =
                    btRigidBody::upcast(static_cast<const btCollisionObject*>(st.groundObject)))
                vel -= ground->getVelocityInLocalPoint(point - ground->getCenterOfMassPosition());
            float vLong = vel.dot(toBt(st.contact.forwardDir));
            float vLat = vel.dot(toBt(st.contact.sidewaysDir));
            float spin = st.angularVelocity * radius;
            float ref = std::max({std::abs(vLong), std::abs(spin), kMinSlipSpeed});
            st.contact.forwardSlip = (spin - vLong) / ref;
            st.contact.sidewaysSlip = vLat / std::max(std::abs(vLong), kMinSlipSpeed);
        } else {
            st.contact.forwardSlip = 0;
            st.contact.sidewaysSlip = 0;
        }
        st.spinAngle = std::fmod(st.spinAngle + st.angularVelocity * dt * kDegPerRad, 360.0f);
        if (st.spinAngle < 0) st.spinAngle += 360.0f;
    }
}

} // namespace hh
