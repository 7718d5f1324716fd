/*
 * Keeps the Bullet constraints in step with the joint records. `connectAll` walks the records: a
 * joint whose connected body changed is taken out, one without a constraint is tried again, and
 * one whose collision setting changed is re-added. A connected joint holds its constraint, its
 * body records, and a place in each of those bodies' `joints` lists; `connect` and `disconnect`
 * set and clear these together. The body-wide functions rely on that, reaching a body's joints
 * through its list alone.
 */
#include "platform/physics/bullet/JointConnector.hpp"

#include "platform/core/Log.hpp"
#include "platform/physics/HingeJoint.hpp"
#include "platform/physics/HitchJoint.hpp"
#include "platform/physics/Joint.hpp"
#include "platform/physics/PhysicsLimits.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/bullet/ConstraintBuilder.hpp"
#include "platform/scene/SceneObject.hpp"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <sstream>
#include <string>

namespace hh {

namespace {

std::string number(double d) {
    std::ostringstream s;
    s.precision(9);
    s << d;
    return s.str();
}

/// Why a joint's settings cannot be built, or nothing. Angles beyond their ranges are
/// clamped when it is built.
std::string badSetting(const Joint& j) {
    const FieldRange& length = physicsLimits::kLength;
    auto within = [&](Vector3 v) {
        return length.holds(v.x) && length.holds(v.y) && length.holds(v.z);
    };
    if (!within(j.anchor)) return "its anchor is not finite or beyond " + number(length.max) + " m";
    if (!within(j.axis)) return "its axis is not finite or beyond " + number(length.max);
    bool anglesFinite = true;
    // Only these two joint types have angle limits to check; for others the flag stays true.
    if (auto* hinge = dynamic_cast<const HingeJoint*>(&j))
        anglesFinite = allFinite(hinge->minAngle, hinge->maxAngle);
    if (auto* hitch = dynamic_cast<const HitchJoint*>(&j))
        anglesFinite = allFinite(hitch->pitchLimit, hitch->yawLimit, hitch->rollLimit);
    return anglesFinite ? std::string() : "an angle limit is not finite";
}

} // namespace

void JointConnector::connectAll() {
    for (auto& record : records_.joints) {
        JointRecord& r = *record;
        const Joint& j = *r.joint;
        // `r.b` is null when the joint is tied to the world, which matches a null connectedBody.
        // After the disconnect the constraint is gone, so the branch below reconnects the joint in
        // the same pass.
        if (r.constraint && j.connectedBody.get() != (r.b ? r.b->component : nullptr))
            disconnect(r);
        if (!r.constraint) {
            connect(r);
            continue;
        }
        if (j.enableCollision == r.appliedCollision) continue;
        // Re-adding is how Bullet takes a new collision setting; pairs that may no longer
        // collide lose their contact points now, or they would keep pushing.
        world_.world().removeConstraint(r.constraint.get());
        // Bullet's second argument disables collisions between the linked bodies, hence the
        // negation.
        world_.world().addConstraint(r.constraint.get(), !j.enableCollision);
        if (!j.enableCollision && r.b) world_.clearContacts(*r.a->body, *r.b->body);
        r.appliedCollision = j.enableCollision;
        // Forced awake, because a sleeping body would not respond to the changed setting until
        // something else woke it.
        r.a->body->activate(true);
    }
}

void JointConnector::connect(JointRecord& r) {
    const Joint& j = *r.joint;
    // Without its bodies a joint waits for them.
    auto own = records_.bodyOn.find(&j.object());
    if (own == records_.bodyOn.end() || !own->second->component->alive()) return;
    BodyRecord* a = own->second;
    RigidBody* other = j.connectedBody.get();
    BodyRecord* b = other ? other->physicsRecord() : nullptr;
    // A connected body without a record is not the same as none: going on with a null `b` would
    // tie the joint to the world instead.
    if (other && !b) return;
    if (b == a) return refuse(r, "its connectedBody is its own body");
    // A body left out of the simulation is said once for itself; its joints wait.
    if (!a->simulated || (b && !b->simulated)) return;
    if (std::string bad = badSetting(j); !bad.empty()) return refuse(r, bad);
    auto constraint =
        buildConstraint(j, *a->body, b ? b->body.get() : nullptr, a->applied.centerOfMass);
    if (!constraint) return;
    // Bullet keeps this pointer and writes the joint's loads through it each step, for `lastLoads`
    // to read. It stays valid because records are held at stable addresses.
    constraint->setJointFeedback(&r.feedback);
    world_.world().addConstraint(constraint.get(), !j.enableCollision);
    if (!j.enableCollision && b) world_.clearContacts(*a->body, *b->body);
    r.constraint = std::move(constraint);
    // Forgetting the reason lets the same fault be logged again if it returns after a good
    // connection.
    r.refusal.clear();
    r.appliedCollision = j.enableCollision;
    r.a = a;
    r.b = b;
    a->joints.push_back(&r);
    if (b) b->joints.push_back(&r);
}

void JointConnector::refuse(JointRecord& r, const std::string& why) {
    // Said once for as long as the reason stands: connectAll comes back to it every step.
    if (r.refusal == why) return;
    r.refusal = why;
    logLine(r.joint->typeName() + " on '" + r.joint->object().name() + "': " + why +
            "; it ties nothing");
}

void JointConnector::disconnect(JointRecord& r) {
    if (!r.constraint) return;
    // The world holds only a raw pointer to the constraint, so it must let go before the reset
    // destroys it.
    world_.world().removeConstraint(r.constraint.get());
    r.constraint.reset();
    if (r.a) eraseValue(r.a->joints, &r);
    if (r.b) eraseValue(r.b->joints, &r);
    r.a = r.b = nullptr;
}

void JointConnector::disconnectBody(BodyRecord& body) {
    // `disconnect` erases the joint from this very list, so the loop takes the last entry until
    // none is left instead of iterating. It ends because listed joints have a constraint, without
    // which `disconnect` would return early.
    while (!body.joints.empty())
        disconnect(*body.joints.back());
}

void JointConnector::centreMoved(BodyRecord& body, const btVector3& shift) {
    auto moved = [&](btTransform frame, const BodyRecord* side) {
        // Only the side attached to this body moves; the other body's frame, or the world's, is
        // kept. With a shift of 0.5 along x, a pivot at x = 2 goes to 1.5, the same point on the
        // body.
        if (side == &body) frame.setOrigin(frame.getOrigin() - shift);
        return frame;
    };
    for (JointRecord* j : body.joints) {
        btTypedConstraint* c = j->constraint.get();
        if (auto* hinge = dynamic_cast<btHingeConstraint*>(c)) {
            btTransform a = moved(hinge->getAFrame(), j->a);
            btTransform b = moved(hinge->getBFrame(), j->b);
            // Both frames are set together, so the unmoved one is passed back as it was.
            hinge->setFrames(a, b);
        } else if (auto* hitch = dynamic_cast<btGeneric6DofSpring2Constraint*>(c)) {
            btTransform a = moved(hitch->getFrameOffsetA(), j->a);
            btTransform b = moved(hitch->getFrameOffsetB(), j->b);
            hitch->setFrames(a, b);
        }
    }
}

void JointConnector::lastLoads(const BodyRecord& b, btVector3& force, btVector3& torque) {
    force.setZero();
    torque.setZero();
    // A body may be side A of one joint and side B of another, so the matching half of each
    // feedback is added. A body without joints gets zero loads.
    for (const JointRecord* j : b.joints) {
        if (j->a == &b) {
            force += j->feedback.m_appliedForceBodyA;
            torque += j->feedback.m_appliedTorqueBodyA;
        }
        if (j->b == &b) {
            force += j->feedback.m_appliedForceBodyB;
            torque += j->feedback.m_appliedTorqueBodyB;
        }
    }
}

} // namespace hh
