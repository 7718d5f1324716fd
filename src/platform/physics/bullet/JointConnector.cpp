/*
 * Brings the Bullet constraints in line with the joint components. connectAll makes missing
 * constraints, remakes those whose connected body changed and passes on collision settings. Each
 * live constraint is listed in the joint records of its bodies, which lets a body release its
 * joints, shift their frames or add up their loads without a search.
 */
#include "platform/physics/bullet/JointConnector.hpp"

#include "platform/physics/Joint.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/bullet/ConstraintBuilder.hpp"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace hh {

void JointConnector::connectAll() {
    for (auto& record : records_.joints) {
        JointRecord& r = *record;
        const Joint& j = *r.joint;
        // A connected body that was swapped or has gone no longer matches the record; the joint is
        // dropped and tried again in the same pass.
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
        world_.world().addConstraint(r.constraint.get(), !j.enableCollision);
        if (!j.enableCollision && r.b) world_.clearContacts(*r.a->body, *r.b->body);
        r.appliedCollision = j.enableCollision;
        r.a->body->activate(true);
    }
}

void JointConnector::connect(JointRecord& r) {
    const Joint& j = *r.joint;
    auto own = records_.bodyOn.find(&j.object());
    if (own == records_.bodyOn.end() || !own->second->component->alive()) return;
    BodyRecord* a = own->second;
    RigidBody* other = j.connectedBody.get();
    BodyRecord* b = other ? other->physicsRecord() : nullptr;
    // A named body with no record yet means waiting for a later pass; going on would tie the joint
    // to the world.
    if (other && !b) return;
    // A body cannot be joined to itself.
    if (b == a) return;
    auto constraint =
        buildConstraint(j, *a->body, b ? b->body.get() : nullptr, a->applied.centerOfMass);
    if (!constraint) return;
    // Bullet writes the loads into the record through this pointer, so the record has to outlive
    // the constraint.
    constraint->setJointFeedback(&r.feedback);
    world_.world().addConstraint(constraint.get(), !j.enableCollision);
    if (!j.enableCollision && b) world_.clearContacts(*a->body, *b->body);
    r.constraint = std::move(constraint);
    r.appliedCollision = j.enableCollision;
    r.a = a;
    r.b = b;
    a->joints.push_back(&r);
    if (b) b->joints.push_back(&r);
}

void JointConnector::disconnect(JointRecord& r) {
    if (!r.constraint) return;
    world_.world().removeConstraint(r.constraint.get());
    r.constraint.reset();
    if (r.a) eraseValue(r.a->joints, &r);
    if (r.b) eraseValue(r.b->joints, &r);
    r.a = r.b = nullptr;
}

void JointConnector::disconnectBody(BodyRecord& body) {
    // Ends because disconnect takes the joint out of this list.
    while (!body.joints.empty())
        disconnect(*body.joints.back());
}

void JointConnector::centreMoved(BodyRecord& body, const btVector3& shift) {
    auto moved = [&](btTransform frame, const BodyRecord* side) {
        // Frames are relative to the centre of mass, so they move the opposite way: a pivot at x =
        // 3 becomes 2 when the centre moves by 1, and stays put on the object.
        if (side == &body) frame.setOrigin(frame.getOrigin() - shift);
        return frame;
    };
    for (JointRecord* j : body.joints) {
        btTypedConstraint* c = j->constraint.get();
        if (auto* hinge = dynamic_cast<btHingeConstraint*>(c)) {
            btTransform a = moved(hinge->getAFrame(), j->a);
            btTransform b = moved(hinge->getBFrame(), j->b);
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
    for (const JointRecord* j : b.joints) {
        // Each joint keeps separate loads for its two ends, and only this body's end is added.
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
