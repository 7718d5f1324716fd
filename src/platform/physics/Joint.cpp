#include "platform/physics/Joint.hpp"

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/bullet/JointFrames.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

#include <btBulletDynamicsCommon.h>

namespace hh {

Joint::Joint() : feedback_(std::make_unique<btJointFeedback>()) {
    feedback_->m_appliedForceBodyA.setZero();
    feedback_->m_appliedTorqueBodyA.setZero();
    feedback_->m_appliedForceBodyB.setZero();
    feedback_->m_appliedTorqueBodyB.setZero();
}

Joint::~Joint() {
    if (world_) world_->removeJoint(*this);
}

void Joint::describeFields(Fields& f) {
    f.field<&Joint::connectedBody>(*this)
        .field<&Joint::anchor>(*this)
        .field<&Joint::axis>(*this)
        .field<&Joint::enableCollision>(*this);
}

JointFrames Joint::jointFrames(const btRigidBody& a, const btRigidBody* b) const {
    Ref<RigidBody> own = object().component<RigidBody>();
    return JointFrames(a, b, anchor, axis, own ? own->centerOfMass : Vector3{});
}

void Joint::onEnabled() {
    scene().system<PhysicsWorld>().addJoint(*this);
}

void Joint::onDisabled() {
    if (world_) world_->removeJoint(*this);
}

} // namespace hh
