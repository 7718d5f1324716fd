#include "platform/physics/PhysicsWorld.hpp"

#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Joint.hpp"
#include "platform/physics/LineCast.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SprungMass.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/physics/bullet/ContactTracker.hpp"
#include "platform/physics/bullet/WheelSolver.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

/// The wheels of one body, with the solver's view of them, kept between steps.
struct PhysicsWorld::WheelGroup {
    RigidBody* body = nullptr;
    std::vector<Wheel*> wheels;
    std::vector<WheelUnit> units;
    std::vector<WheelUnit*> pointers;
    std::vector<Vector3> positions;
};

struct PhysicsWorld::WheelGroups {
    std::vector<WheelGroup> list;
};

namespace {

constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;
constexpr float kStep = Time::kPhysicsStep;

/// Bullet's damping d scales velocity by (1 - d)^dt; a drag k by 1 / (1 + k dt). Matching
/// the two over one step keeps drag values meaning what they usually mean.
float dampingFor(float drag) {
    if (drag <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * kStep), 1.0f / kStep), 0.0f, 1.0f);
}

bool samePose(Vector3 p, Quaternion q, Vector3 p2, Quaternion q2) {
    return distance(p, p2) < 1e-5f && angleBetween(q, q2) < 1e-3f;
}

Quaternion nlerp(Quaternion a, Quaternion b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    float s = d < 0 ? -1.0f : 1.0f;
    return Quaternion{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t,
                      a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t}
        .normalized();
}

/// The nearest body on an object or above it that this world simulates.
RigidBody* bodyAbove(const SceneObject& start) {
    for (const SceneObject* o = &start; o; o = o->parent())
        for (auto& comp : o->allComponents())
            if (auto* b = dynamic_cast<RigidBody*>(comp.get()); b && b->bullet() && b->alive())
                return b;
    return nullptr;
}

btTransform bodyTransform(const RigidBody& b, Vector3 p, Quaternion q) {
    return toBt(p, q) * btTransform(btQuaternion::getIdentity(), toBt(b.centerOfMass));
}

} // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), bullet_(std::make_unique<BulletWorld>()),
      contacts_(std::make_unique<ContactTracker>(*this)), groups_(std::make_unique<WheelGroups>()) {
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the scene's systems go; any still here are detached.
    for (Joint* j : joints_) {
        disconnect(*j);
        j->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        if (c->standalone_) bullet_->world().removeCollisionObject(c->standalone_.get());
        c->world_ = nullptr;
        c->body_ = nullptr;
    }
    for (RigidBody* b : bodies_) {
        if (b->body_) bullet_->world().removeRigidBody(b->body_.get());
        b->world_ = nullptr;
    }
    for (Wheel* w : wheels_)
        w->world_ = nullptr;
}

Vector3 PhysicsWorld::gravity() const {
    return fromBt(bullet_->gravity());
}

// --- lookups ------------------------------------------------------------------------------

Collider* PhysicsWorld::colliderOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject)
        return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() == kBodyObject) {
        auto* body = static_cast<RigidBody*>(object->getUserPointer());
        if (body->colliders_.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= static_cast<int>(body->colliders_.size()))
            childIndex = 0;
        return body->colliders_[static_cast<std::size_t>(childIndex)];
    }
    return nullptr;
}

RigidBody* PhysicsWorld::bodyOf(const btCollisionObject* object) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kBodyObject)
        return static_cast<RigidBody*>(object->getUserPointer());
    if (object->getUserIndex() == kColliderObject)
        return static_cast<Collider*>(object->getUserPointer())->body_;
    return nullptr;
}

RigidBody* PhysicsWorld::ownerBodyOf(const Collider& c) const {
    return bodyAbove(c.object());
}

bool PhysicsWorld::lineCast(Vector3 from, Vector3 to, LineHit* hit) const {
    RayHit ray;
    if (!bullet_->rayCast(toBt(from), toBt(to), nullptr, ray)) return false;
    if (hit) {
        hit->point = fromBt(ray.point);
        hit->normal = fromBt(ray.normal);
        hit->distance = distance(from, to) * ray.fraction;
        hit->collider = Ref<Collider>(colliderOf(ray.object, ray.childIndex));
        hit->body = Ref<RigidBody>(bodyOf(ray.object));
    }
    return true;
}

bool lineCast(Scene& scene, Vector3 from, Vector3 to, LineHit* hit) {
    PhysicsWorld* world = scene.findSystem<PhysicsWorld>();
    return world && world->lineCast(from, to, hit);
}

// --- colliders ----------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    c.world_ = this;
    colliders_.push_back(&c);
    attachCollider(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    contacts_->forget(c);
    detachCollider(c);
    std::erase(colliders_, &c);
    c.world_ = nullptr;
}

void PhysicsWorld::attachCollider(Collider& c) {
    if (!c.shape_) c.shape_ = c.makeShape(c.transform().lossyScale());
    if (!c.shape_) return;
    RigidBody* body = ownerBodyOf(c);
    if (c.isTrigger) {
        c.body_ = body; // for the reports only: a trigger is never part of the body's shape
    } else if (body && !c.canMove()) {
        logLine(c.typeName() + " on '" + c.object().name() +
                "' cannot move with a body; it stays where it is as static scenery");
        body = nullptr;
    }
    if (body && !c.isTrigger) {
        c.body_ = body;
        rebuildBody(*body);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    object->setUserPointer(&c);
    object->setUserIndex(kColliderObject);
    if (c.isTrigger) {
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setActivationState(DISABLE_DEACTIVATION);
        bullet_->world().addCollisionObject(object.get(), collisionGroup::kTrigger,
                                            collisionGroup::kTriggerMask);
    } else {
        bullet_->world().addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                            btBroadphaseProxy::AllFilter ^
                                                btBroadphaseProxy::StaticFilter);
    }
    c.standalone_ = std::move(object);
    placeStandalone(c, true);
}

void PhysicsWorld::detachCollider(Collider& c) {
    if (c.standalone_) {
        bullet_->world().removeCollisionObject(c.standalone_.get());
        c.standalone_.reset();
    }
    RigidBody* body = c.body_;
    c.body_ = nullptr;
    if (body && !c.isTrigger) rebuildBody(*body);
    c.shape_.reset();
}

void PhysicsWorld::placeStandalone(Collider& c, bool force) {
    if (!c.standalone_) return;
    Vector3 p = c.transform().position();
    Quaternion q = c.transform().rotation();
    if (!force && samePose(p, q, c.placedPosition_, c.placedRotation_)) return;
    c.placedPosition_ = p;
    c.placedRotation_ = q;
    Vector3 offset = q * c.shapeOffset().scaled(c.transform().lossyScale());
    c.standalone_->setWorldTransform(toBt(p + offset, q));
    bullet_->world().updateSingleAabb(c.standalone_.get());
}

// --- bodies -------------------------------------------------------------------------------

void PhysicsWorld::addBody(RigidBody& b) {
    b.world_ = this;
    bodies_.push_back(&b);
    b.shape_ = std::make_unique<btCompoundShape>();
    b.body_ = std::make_unique<btRigidBody>(std::max(b.mass, 1e-4f), nullptr, b.shape_.get());
    b.body_->setUserPointer(&b);
    b.body_->setUserIndex(kBodyObject);
    Vector3 p = b.transform().position();
    Quaternion q = b.transform().rotation();
    b.applied_ = {};
    b.applied_.centerOfMass = b.centerOfMass;
    b.body_->setWorldTransform(bodyTransform(b, p, q));
    b.body_->setInterpolationWorldTransform(b.body_->getWorldTransform());
    b.writtenPosition_ = b.previousPosition_ = b.currentPosition_ = p;
    b.writtenRotation_ = b.previousRotation_ = b.currentRotation_ = q;

    // Solid colliders whose nearest body is now this one move into its shape.
    std::vector<RigidBody*> losers;
    for (Collider* c : colliders_) {
        if (ownerBodyOf(*c) != &b || c->body_ == &b) continue;
        if (c->isTrigger) {
            c->body_ = &b;
            continue;
        }
        if (!c->canMove()) continue;
        if (c->body_) losers.push_back(c->body_);
        if (c->standalone_) {
            contacts_->forget(*c);
            bullet_->world().removeCollisionObject(c->standalone_.get());
            c->standalone_.reset();
        }
        c->body_ = &b;
    }
    for (RigidBody* l : losers)
        rebuildBody(*l);
    rebuildBody(b);
    addToWorld(b);
}

void PhysicsWorld::addToWorld(RigidBody& b) {
    if (b.isKinematic)
        bullet_->world().addRigidBody(
            b.body_.get(), btBroadphaseProxy::KinematicFilter,
            btBroadphaseProxy::AllFilter ^
                (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
    else
        bullet_->world().addRigidBody(b.body_.get(), btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
    if (!b.useGravity) b.body_->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::removeBody(RigidBody& b) {
    disconnectJointsOf(b);
    std::vector<Collider*> mine;
    for (Collider* c : colliders_)
        if (c->body_ == &b) mine.push_back(c);
    for (Collider* c : mine)
        if (!c->isTrigger) contacts_->forget(*c);
    bullet_->world().removeRigidBody(b.body_.get());
    std::erase(bodies_, &b);
    btRigidBody* gone = b.body_.get();
    b.body_.reset();
    b.shape_.reset();
    b.colliders_.clear();
    b.world_ = nullptr;
    (void)gone;
    // What the body held goes to the next body up, or becomes static scenery.
    for (Collider* c : mine) {
        c->body_ = nullptr;
        if (c->isTrigger) {
            c->body_ = ownerBodyOf(*c);
            continue;
        }
        attachCollider(*c);
    }
    for (Wheel* w : wheels_)
        if (w->body_ == &b) w->body_ = nullptr;
}

void PhysicsWorld::rebuildBody(RigidBody& b) {
    if (!b.shape_) return;
    btCompoundShape& shape = *b.shape_;
    while (shape.getNumChildShapes() > 0)
        shape.removeChildShapeByIndex(shape.getNumChildShapes() - 1);
    b.colliders_.clear();
    Vector3 bp = b.transform().position();
    Quaternion inv = b.transform().rotation().inverse();
    for (Collider* c : colliders_) {
        if (c->body_ != &b || c->isTrigger || !c->shape_) continue;
        const Transform& t = c->transform();
        Vector3 centre = t.position() + t.rotation() * c->shapeOffset().scaled(t.lossyScale());
        Vector3 local = inv * (centre - bp) - b.applied_.centerOfMass;
        shape.addChildShape(toBt(local, inv * t.rotation()), c->shape_.get());
        b.colliders_.push_back(c);
    }
    applySettings(b, true);
    if (b.body_ && b.body_->getBroadphaseHandle()) bullet_->world().updateSingleAabb(b.body_.get());
}

void PhysicsWorld::applySettings(RigidBody& b, bool force) {
    btRigidBody& rb = *b.body_;
    RigidBody::Applied& a = b.applied_;
    if (!(b.centerOfMass == a.centerOfMass)) {
        // Keep the object where it is: only the point the body turns about moves.
        btTransform object = rb.getWorldTransform() *
                             btTransform(btQuaternion::getIdentity(), -toBt(a.centerOfMass));
        a.centerOfMass = b.centerOfMass;
        rebuildBody(b); // re-enters with the new centre, forced
        rb.setWorldTransform(object *
                             btTransform(btQuaternion::getIdentity(), toBt(b.centerOfMass)));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        return;
    }
    bool kinematicChanged = b.isKinematic != a.isKinematic;
    if (!force && !kinematicChanged && b.mass == a.mass && b.drag == a.drag &&
        b.angularDrag == a.angularDrag && b.useGravity == a.useGravity)
        return;
    bool inWorld = rb.getBroadphaseHandle() != nullptr;
    if (kinematicChanged && inWorld) bullet_->world().removeRigidBody(&rb);

    float mass = std::max(b.mass, 1e-4f);
    if (b.isKinematic) {
        rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                        btCollisionObject::CF_STATIC_OBJECT));
        btVector3 inertia(0, 0, 0);
        if (b.shape_->getNumChildShapes() > 0)
            b.shape_->calculateLocalInertia(mass, inertia);
        else
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        rb.setMassProps(mass, inertia);
        if (kinematicChanged) rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    rb.updateInertiaTensor();
    rb.setDamping(dampingFor(b.drag), dampingFor(b.angularDrag));
    if (b.useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(bullet_->gravity());
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    a.mass = b.mass;
    a.drag = b.drag;
    a.angularDrag = b.angularDrag;
    a.useGravity = b.useGravity;
    a.isKinematic = b.isKinematic;
    if (kinematicChanged && inWorld) addToWorld(b);
}

// --- wheels and joints --------------------------------------------------------------------

void PhysicsWorld::addWheel(Wheel& w) {
    w.world_ = this;
    wheels_.push_back(&w);
}

void PhysicsWorld::removeWheel(Wheel& w) {
    std::erase(wheels_, &w);
    w.world_ = nullptr;
    w.body_ = nullptr;
}

void PhysicsWorld::addJoint(Joint& j) {
    j.world_ = this;
    joints_.push_back(&j);
    connectJoints();
}

void PhysicsWorld::removeJoint(Joint& j) {
    disconnect(j);
    std::erase(joints_, &j);
    j.world_ = nullptr;
}

void PhysicsWorld::disconnect(Joint& j) {
    if (!j.constraint_) return;
    bullet_->world().removeConstraint(j.constraint_.get());
    j.constraint_.reset();
    j.bodyA_ = j.bodyB_ = nullptr;
}

void PhysicsWorld::disconnectJointsOf(RigidBody& b) {
    for (Joint* j : joints_)
        if (j->bodyA_ == &b || j->bodyB_ == &b) disconnect(*j);
}

void PhysicsWorld::connectJoints() {
    for (Joint* j : joints_) {
        if (j->constraint_ && j->connectedBody.get() != j->bodyB_) disconnect(*j);
        if (j->constraint_) {
            if (j->enableCollision == j->appliedCollision_) continue;
            // Re-adding is how Bullet takes a new collision setting; pairs that may no longer
            // collide lose their contact points now, or they would keep pushing.
            bullet_->world().removeConstraint(j->constraint_.get());
            bullet_->world().addConstraint(j->constraint_.get(), !j->enableCollision);
            if (!j->enableCollision && j->bodyB_)
                bullet_->clearContacts(*j->bodyA_->bullet(), *j->bodyB_->bullet());
            j->appliedCollision_ = j->enableCollision;
            j->bodyA_->bullet()->activate(true);
            continue;
        }
        RigidBody* a = j->object().component<RigidBody>().get();
        if (!a || !a->bullet()) continue;
        RigidBody* b = j->connectedBody.get();
        if (j->connectedBody && (!b || !b->bullet())) continue;
        if (b == a) continue;
        auto constraint = j->makeConstraint(*a->bullet(), b ? b->bullet() : nullptr);
        if (!constraint) continue;
        constraint->setJointFeedback(j->feedback_.get());
        bullet_->world().addConstraint(constraint.get(), !j->enableCollision);
        if (!j->enableCollision && b) bullet_->clearContacts(*a->bullet(), *b->bullet());
        j->constraint_ = std::move(constraint);
        j->appliedCollision_ = j->enableCollision;
        j->bodyA_ = a;
        j->bodyB_ = b;
    }
}

// --- the step -----------------------------------------------------------------------------

void PhysicsWorld::pushTransforms() {
    for (RigidBody* b : bodies_) {
        applySettings(*b, false);
        btRigidBody& rb = *b->body_;
        Vector3 p = b->transform().position();
        Quaternion q = b->transform().rotation();
        if (b->isKinematic) {
            rb.setWorldTransform(bodyTransform(*b, p, q));
            b->writtenPosition_ = b->previousPosition_ = b->currentPosition_ = p;
            b->writtenRotation_ = b->previousRotation_ = b->currentRotation_ = q;
            continue;
        }
        if (samePose(p, q, b->writtenPosition_, b->writtenRotation_)) continue;
        // Moved by game code: the simulation takes the new pose, keeping its velocity.
        rb.setWorldTransform(bodyTransform(*b, p, q));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.activate(true);
        b->writtenPosition_ = b->previousPosition_ = b->currentPosition_ = p;
        b->writtenRotation_ = b->previousRotation_ = b->currentRotation_ = q;
    }
    for (Collider* c : colliders_)
        placeStandalone(*c, false);
}

void PhysicsWorld::writePoses() {
    for (RigidBody* b : bodies_) {
        if (b->isKinematic) continue;
        const btRigidBody& rb = *b->body_;
        if (!rb.isActive()) continue;
        const btTransform& xf = rb.getWorldTransform();
        Quaternion q = fromBt(xf.getRotation()).normalized();
        Vector3 p = fromBt(xf.getOrigin()) - q * b->applied_.centerOfMass;
        b->previousPosition_ = b->currentPosition_;
        b->previousRotation_ = b->currentRotation_;
        b->currentPosition_ = p;
        b->currentRotation_ = q;
        if (b->interpolate) continue;
        b->transform().setPosition(p);
        b->transform().setRotation(q);
        b->writtenPosition_ = b->transform().position();
        b->writtenRotation_ = b->transform().rotation();
    }
}

void PhysicsWorld::solveWheels(float seconds) {
    // The groups keep their storage from step to step: the solve allocates nothing once warm.
    std::vector<WheelGroup>& groups = groups_->list;
    for (WheelGroup& g : groups)
        g.wheels.clear();
    for (Wheel* w : wheels_) {
        w->body_ = bodyAbove(w->object());
        if (!w->body_) {
            w->state_.grounded = false;
            continue;
        }
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const WheelGroup& g) { return g.body == w->body_; });
        if (it == groups.end())
            it = std::find_if(groups.begin(), groups.end(),
                              [](const WheelGroup& g) { return g.wheels.empty(); });
        if (it == groups.end()) it = groups.insert(groups.end(), WheelGroup{});
        it->body = w->body_;
        it->wheels.push_back(w);
    }
    std::erase_if(groups, [](const WheelGroup& g) { return g.wheels.empty(); });

    for (WheelGroup& g : groups) {
        RigidBody& b = *g.body;
        Vector3 bp = b.transform().position();
        Quaternion inv = b.transform().rotation().inverse();
        g.positions.clear();
        g.pointers.clear();
        g.units.resize(g.wheels.size());
        for (std::size_t i = 0; i < g.wheels.size(); ++i) {
            Wheel& w = *g.wheels[i];
            Vector3 local = inv * (w.transform().position() - bp);
            g.positions.push_back(local);
            WheelUnit& u = g.units[i];
            u.settings = &w;
            u.control = w;
            u.mount = toBt(local - b.applied_.centerOfMass, inv * w.transform().rotation());
            u.state = w.state_;
        }
        std::vector<float> sprung =
            computeSprungMasses(g.positions, b.applied_.centerOfMass, b.mass);
        for (std::size_t i = 0; i < g.units.size(); ++i) {
            g.units[i].state.sprungMass = sprung[i];
            g.pointers.push_back(&g.units[i]);
        }
        // Last step's joint loads, so that a wheel knows what a hitch will pull with.
        btVector3 extraForce(0, 0, 0), extraTorque(0, 0, 0);
        for (Joint* j : joints_) {
            if (!j->constraint_ || !j->feedback_) continue;
            if (j->bodyA_ == &b) {
                extraForce += j->feedback_->m_appliedForceBodyA;
                extraTorque += j->feedback_->m_appliedTorqueBodyA;
            }
            if (j->bodyB_ == &b) {
                extraForce += j->feedback_->m_appliedForceBodyB;
                extraTorque += j->feedback_->m_appliedTorqueBodyB;
            }
        }
        if (!b.isKinematic) b.bullet()->activate(true);
        WheelSolver::solve(*bullet_, *b.bullet(), g.pointers, extraForce, extraTorque, seconds);
    }
}

void PhysicsWorld::physicsStep(float seconds) {
    pushTransforms();
    connectJoints();
    contacts_->snapshot(bodies_);

    solveWheels(seconds);
    bullet_->step(seconds);
    for (WheelGroup& g : groups_->list) {
        WheelSolver::afterStep(*g.body->bullet(), g.pointers, seconds);
        for (std::size_t i = 0; i < g.wheels.size(); ++i)
            g.wheels[i]->state_ = g.units[i].state;
    }
    writePoses();
    // After the frame's last step the drawn poses start from the new ones at once.
    if (scene_.context().time().physicsLeftover < seconds) beforeRender();
    contacts_->report();
}

void PhysicsWorld::beforeRender() {
    float alpha = std::clamp(scene_.context().time().physicsLeftover / kStep, 0.0f, 1.0f);
    for (RigidBody* b : bodies_) {
        if (!b->interpolate || b->isKinematic) continue;
        Vector3 p = b->previousPosition_ + (b->currentPosition_ - b->previousPosition_) * alpha;
        Quaternion q = nlerp(b->previousRotation_, b->currentRotation_, alpha);
        b->transform().setPosition(p);
        b->transform().setRotation(q);
        b->writtenPosition_ = b->transform().position();
        b->writtenRotation_ = b->transform().rotation();
    }
}

} // namespace hh
