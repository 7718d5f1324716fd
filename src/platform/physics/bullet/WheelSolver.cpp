#include "platform/physics/bullet/WheelSolver.hpp"

#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/physics/bullet/Compose.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hh {

namespace {

constexpr int kIterations = 8;
constexpr float kBumpStopBias = 0.2f; ///< share of a bump-stop overshoot removed per step
constexpr float kMinSlipSpeed = 1.0f; ///< m/s below which slip is measured against this speed
constexpr float kDegPerRad = 180.0f / std::numbers::pi_v<float>;

/// Angular Jacobian, turn response and effective inverse mass of a row along `dir`.
float prepareRow(const btRigidBody& body, const btVector3& arm, const btVector3& dir,
                 btVector3& armCross, btVector3& turn) {
    armCross = arm.cross(dir);
    turn = body.getInvInertiaTensorWorld() * armCross;
    return body.getInvMass() + armCross.dot(turn);
}

/// The moving body a probe hit, if it named one (a probe may report ground with no object).
const btRigidBody* bodyHit(const void* object) {
    return object ? btRigidBody::upcast(static_cast<const btCollisionObject*>(object)) : nullptr;
}

constexpr float kConverged =
    1e-4f; ///< N s: an iteration that changes no impulse more ends the solve

/// A strut's ray from the top `top` of a strut with axis `up`: a quarter radius above the top
/// to `reach` below it.
void strutEnds(const btVector3& top, const btVector3& up, float radius, float reach,
               btVector3& from, btVector3& to) {
    from = top + up * (0.25f * radius);
    to = top - up * reach;
}

/// A tyre's slip curve on a surface: its peak, sliding grip and stiffness scaled by the
/// surface's factors (a road's are 1, which leaves the curve as it is).
FrictionCurve onSurface(const FrictionCurve& c, const SurfaceGrip& g) {
    FrictionCurve out = c;
    out.extremumValue *= g.peak;
    out.asymptoteValue *= g.sliding;
    out.stiffness *= g.stiffness;
    return out;
}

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

void WheelSolver::solve(GroundProbe& probe, btRigidBody& body, std::span<WheelUnit* const> wheels,
                        const btVector3& extraForce, const btVector3& extraTorque, float dt,
                        WheelScratch& scratch) {
    probeGround(probe, body, wheels, scratch);
    prepare(body, extraForce, extraTorque, dt, scratch);
    iterate(body, dt, scratch);
    apply(body, dt, scratch);
}

void WheelSolver::strutRay(const btTransform& bodyPose, const WheelUnit& u, btVector3& from,
                           btVector3& to) {
    const btTransform mount = compose(bodyPose, u.mount);
    const float radius = std::max(u.settings->radius, 0.01f);
    const float reach = std::max(u.settings->suspensionDistance, 0.0f) + radius;
    strutEnds(mount.getOrigin(), mount.getBasis().getColumn(1).normalized(), radius, reach, from,
              to);
}

void WheelSolver::probeGround(GroundProbe& probe, const btRigidBody& body,
                              std::span<WheelUnit* const> wheels, WheelScratch& scratch) {
    placeRays(body, wheels, scratch);
    probe.aim(scratch.rayEnds);
    castRays(probe, body, scratch);
}

void WheelSolver::placeRays(const btRigidBody& body, std::span<WheelUnit* const> wheels,
                            WheelScratch& scratch) {
    const btTransform& xf = body.getWorldTransform();
    scratch.rows.assign(wheels.size(), WheelRow{});
    scratch.rayEnds.resize(2 * wheels.size());
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelRow& r = scratch.rows[i];
        WheelUnit& u = *wheels[i];
        const WheelSettings& s = *u.settings;
        r.unit = &u;
        r.radius = std::max(s.radius, 0.01f);
        r.inertia = std::max(0.5f * s.mass * r.radius * r.radius, 1e-3f);
        r.travel = std::max(s.suspensionDistance, 0.0f);
        r.reach = r.travel + r.radius;

        const btTransform mount = compose(xf, u.mount);
        r.up = mount.getBasis().getColumn(1).normalized();
        r.axle = mount.getBasis().getColumn(0);
        btVector3 fwd0 = mount.getBasis().getColumn(2).normalized();
        // An unsteered wheel rolls along its own forward axis (the turn by zero would only add
        // rounding).
        r.fwd =
            u.control.steerAngle == 0 ? fwd0 : fwd0.rotate(r.up, u.control.steerAngle / kDegPerRad);
        strutEnds(mount.getOrigin(), r.up, r.radius, r.reach, r.from, r.to);
        scratch.rayEnds[2 * i] = r.from;
        scratch.rayEnds[2 * i + 1] = r.to;
    }
}

void WheelSolver::castRays(const GroundProbe& probe, const btRigidBody& body,
                           WheelScratch& scratch) {
    for (WheelRow& r : scratch.rows) {
        const float lead = 0.25f * r.radius;
        bool touched = probe.cast(r.from, r.to, &body, r.hit);
        r.hitDistance = touched ? r.hit.fraction * (r.reach + lead) - lead : r.reach;
        r.surface = touched ? probe.surface(r.hit) : GroundSurface::dirtRoad;
        // Soft ground lets the wheel sink in: what it stands on lies that much lower.
        if (touched) r.hitDistance += surfaceGrip(r.surface).sinkage;
        r.grounded = touched && r.hitDistance <= r.reach;
    }
}

void WheelSolver::prepare(const btRigidBody& body, const btVector3& extraForce,
                          const btVector3& extraTorque, float dt, WheelScratch& scratch) {
    const btVector3 com = body.getWorldTransform().getOrigin();
    const btVector3 gravity = body.getGravity();
    const float g = gravity.length();
    const bool dynamic = body.getInvMass() > 0 && !body.isStaticOrKinematicObject();
    const btMatrix3x3& invI = body.getInvInertiaTensorWorld();
    scratch.dynamic = dynamic;
    scratch.v0 = body.getLinearVelocity();
    scratch.w0 = body.getAngularVelocity();
    const btVector3 v0 = scratch.v0;
    const btVector3 w0 = scratch.w0;

    // The velocity the world step would give the body without the wheels.
    btVector3& v = scratch.v;
    btVector3& w = scratch.w;
    v = v0;
    w = w0;
    if (dynamic) {
        v += (gravity + (body.getTotalForce() + extraForce) * body.getInvMass()) * dt;
        w += invI * (body.getTotalTorque() + extraTorque) * dt;
    }

    for (WheelRow& r : scratch.rows) {
        WheelUnit& u = *r.unit;
        const WheelSettings& s = *u.settings;
        WheelState& st = u.state;
        float& omega = st.angularVelocity;
        omega += u.control.motorTorque * dt / r.inertia;
        float brake = std::max(u.control.brakeTorque, 0.0f);

        st.grounded = r.grounded;
        st.groundObject = r.grounded ? r.hit.object : nullptr;
        st.groundChild = r.grounded ? r.hit.childIndex : -1;
        if (!r.grounded) {
            st.compression = 0;
            st.contact.force = 0;
            // The brake acts on the free spin only.
            omega -= std::copysign(std::min(std::abs(omega), brake * dt / r.inertia), omega);
            continue;
        }

        const float travel = r.travel;
        float compression = r.reach - r.hitDistance;
        st.compression = std::clamp(compression, 0.0f, travel);
        r.normal = r.hit.normal.dot(r.up) < 0 ? -r.hit.normal : r.hit.normal;
        r.contactPoint = r.hit.point;
        r.point = r.hit.point + r.up * s.forceAppPointDistance;
        r.arm = r.point - com;
        if (btRigidBody* other = const_cast<btRigidBody*>(bodyHit(r.hit.object));
            other && other->getInvMass() > 0) {
            r.ground = other;
            r.groundVel =
                other->getVelocityInLocalPoint(r.hit.point - other->getCenterOfMassPosition());
        }
        btVector3 fwd = r.fwd;
        r.fwd = (fwd - r.normal * fwd.dot(r.normal));
        if (r.fwd.length2() < 1e-8f) r.fwd = r.up.cross(r.axle);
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
        const SurfaceGrip& ground = surfaceGrip(r.surface);
        const FrictionCurve ff = onSurface(s.forwardFriction, ground);
        const FrictionCurve sf = onSurface(s.sidewaysFriction, ground);
        r.gripF = grip(ff, st.contact.forwardSlip);
        r.gripS = grip(sf, st.contact.sidewaysSlip);
        // Rolling resistance holds the spin back like a light brake, in proportion to the load.
        brake += ground.rolling * springForce * r.radius;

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
        r.softF = ff.extremumValue * ff.stiffness > 0
                      ? ff.extremumSlip * rollSpeed / (ff.extremumValue * ff.stiffness * load)
                      : 0;
        r.softS = sf.extremumValue * sf.stiffness > 0
                      ? sf.extremumSlip * std::abs(vLong) / (sf.extremumValue * sf.stiffness * load)
                      : 0;
        r.invDenF = 1 / (r.kF + r.softF / dt);
        r.invDenS = 1 / (r.kS + r.softS / dt);
    }
}

void WheelSolver::iterate(const btRigidBody& body, float dt, WheelScratch& scratch) {
    if (!scratch.dynamic) return;
    const float invMass = body.getInvMass();
    // Local copies, so that the velocities stay in registers through the rows' stores.
    btVector3 v = scratch.v;
    btVector3 w = scratch.w;
    // Velocities relative to moving ground are kept apart: v - groundVel per row (on still
    // ground that is v itself).
    for (int it = 0; it < kIterations; ++it) {
        float largest = 0;
        for (WheelRow& r : scratch.rows) {
            if (!r.grounded) continue;
            float& omega = r.unit->state.angularVelocity;
            btVector3 rel = r.ground ? v - r.groundVel : v;

            if (r.bottomed) {
                float vn = rel.dot(r.normal) + w.dot(r.armN);
                float p = std::max(r.pN + (r.bumpBias - vn) / r.kN, 0.0f);
                float d = p - r.pN;
                v += r.normal * (d * invMass);
                w += r.turnN * d;
                rel = r.ground ? v - r.groundVel : v;
                r.pN = p;
                largest = std::max(largest, std::abs(d));
            }

            float load = r.springImpulse + r.pN;
            if (load <= 0) continue;
            float limF = load * r.gripF;
            float limS = load * r.gripS;

            float slipF = rel.dot(r.fwd) + w.dot(r.armF) - (r.locked ? 0 : omega * r.radius);
            float pF = r.pF - (slipF + r.softF * r.pF / dt) * r.invDenF;
            pF = std::clamp(pF, -limF, limF);
            if (r.locked) pF = std::clamp(pF, r.brakeLo, r.brakeHi);

            float slipS = rel.dot(r.side) + w.dot(r.armS);
            float pS = r.pS - (slipS + r.softS * r.pS / dt) * r.invDenS;
            pS = std::clamp(pS, -limS, limS);

            // Combined grip: the forces share one friction ellipse. Well inside it (each force
            // under 0.7 of its limit, so the ellipse sum is under 0.99 even with rounding)
            // nothing changes, and the divisions are not needed.
            const bool inner = std::abs(pF) <= 0.7f * limF && std::abs(pS) <= 0.7f * limS;
            if (!inner && limF > 0 && limS > 0) {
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
            largest = std::max(largest, std::max(std::abs(dF), std::abs(dS)));
        }
        if (largest < kConverged) break;
    }
    scratch.v = v;
    scratch.w = w;
}

void WheelSolver::apply(btRigidBody& body, float dt, WheelScratch& scratch) {
    const btVector3& v = scratch.v;
    const btVector3& w = scratch.w;
    btVector3 force(0, 0, 0), torque(0, 0, 0);
    for (WheelRow& r : scratch.rows) {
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
        st.contact.surface = r.surface;
    }
    for (WheelRow& r : scratch.rows) {
        WheelUnit* u = r.unit;
        float cap = u->settings->maxRpm * 2 * std::numbers::pi_v<float> / 60;
        u->state.angularVelocity = std::clamp(u->state.angularVelocity, -cap, cap);
    }
    if (scratch.dynamic) {
        body.applyCentralForce(force);
        body.applyTorque(torque);
    }
}

void WheelSolver::afterStep(const btRigidBody& body, std::span<WheelUnit* const> wheels, float dt) {
    const btVector3 com = body.getCenterOfMassPosition();
    for (WheelUnit* u : wheels) {
        WheelState& st = u->state;
        float radius = std::max(u->settings->radius, 0.01f);
        if (st.grounded) {
            btVector3 point = toBt(st.contact.point);
            btVector3 vel = body.getVelocityInLocalPoint(point - com);
            if (auto* ground = bodyHit(st.groundObject))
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
        // Mostly the angle stays within a turn, where fmod would give it back unchanged.
        const float angle = st.spinAngle + st.angularVelocity * dt * kDegPerRad;
        st.spinAngle = angle >= 0 && angle < 360.0f ? angle : std::fmod(angle, 360.0f);
        if (st.spinAngle < 0) st.spinAngle += 360.0f;
    }
}

} // namespace hh
