/*
 * Ties a scene's physics components to one Bullet world and runs it step by step. An add call
 * claims room under the limits, makes a record and links component and record to each other; the
 * matching remove call undoes that and clears the component's pointers. The record is what the
 * other parts work on, so it has to be complete before they see it and stay alive until they have
 * let go of it. A step moves data from the transforms into Bullet, simulates, then moves poses and
 * contact reports back out.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/Joint.hpp"
#include "platform/physics/LineCast.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/physics/bullet/ColliderAttachment.hpp"
#include "platform/physics/bullet/CompoundBodies.hpp"
#include "platform/physics/bullet/ContactTracker.hpp"
#include "platform/physics/bullet/JointConnector.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"
#include "platform/physics/bullet/PoseSync.hpp"
#include "platform/physics/bullet/TerrainPairSkip.hpp"
#include "platform/physics/bullet/WheelGroups.hpp"
#include "platform/physics/bullet/WorldLimits.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"

#include <algorithm>

namespace hh {

/// The records come first: they outlive the Bullet world, which lets go of their objects.
struct PhysicsWorld::Parts {
    PhysicsRecords records;
    WorldLimits limits;
    BulletWorld bullet;
    // Each part below keeps to the ones above that it is given, so the order of these members is
    // also their order of construction and must not be shuffled.
    ContactTracker contacts{bullet, records};
    CompoundBodies bodies{bullet, records};
    ColliderAttachment colliders{bullet, records, bodies, contacts, limits};
    JointConnector joints{bullet, records};
    WheelGroups wheels{bullet, records};
    PoseSync poses{records, bodies};
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), parts_(std::make_unique<Parts>()) {
    // A truck rides clear of the terrain on its wheels: no need for Bullet to walk the
    // height field's triangles under its boxes every step.
    terrainPairSkip::install(parts_->bullet);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the scene's systems go; any still here are detached.
    PhysicsRecords& r = parts_->records;
    // Joints go before the bodies they tie, as a Bullet constraint refers to both. The records
    // stay in their lists during these loops and go with parts_. Clearing world_ keeps a component
    // that outlives this world from calling back into it.
    for (auto& j : r.joints) {
        parts_->joints.disconnect(*j);
        j->joint->world_ = nullptr;
        j->joint->record_ = nullptr;
    }
    for (auto& c : r.colliders) {
        if (c->standalone) parts_->bullet.world().removeCollisionObject(c->standalone.get());
        c->collider->world_ = nullptr;
        c->collider->record_ = nullptr;
    }
    for (auto& b : r.bodies) {
        // A body left out by the limit is not in the Bullet world, so there is nothing to take
        // out.
        if (b->simulated) parts_->bullet.world().removeRigidBody(b->body.get());
        b->component->world_ = nullptr;
        b->component->record_ = nullptr;
    }
    for (auto& w : r.wheels) {
        w->wheel->world_ = nullptr;
        w->wheel->record_ = nullptr;
    }
}

void PhysicsWorld::setGroundProbe(GroundProbe* probe) {
    parts_->wheels.setProbe(probe);
}

BulletWorld& PhysicsWorld::bullet() {
    return parts_->bullet;
}

PhysicsCounts PhysicsWorld::counts() const {
    using Kind = WorldLimits::Kind;
    const WorldLimits& l = parts_->limits;
    btDiscreteDynamicsWorld& w = parts_->bullet.world();
    PhysicsCounts c;
    c.bodies = l.used(Kind::Bodies);
    c.colliders = l.used(Kind::Colliders);
    c.joints = l.used(Kind::Joints);
    c.wheels = l.used(Kind::Wheels);
    c.terrainSamples = l.used(Kind::TerrainSamples);
    c.meshTriangles = l.used(Kind::MeshTriangles);
    // Pairs and manifolds are Bullet's own and are read from it directly; the figures above are
    // tallies kept by take and give.
    c.pairs = static_cast<std::size_t>(w.getPairCache()->getNumOverlappingPairs());
    c.manifolds = static_cast<std::size_t>(w.getDispatcher()->getNumManifolds());
    return c;
}

Vector3 PhysicsWorld::gravity() const {
    return fromBt(parts_->bullet.gravity());
}

// On a miss the hit is left untouched; a null hit asks only whether something is in the way. The
// child index tells which collider of a compound body was struck. The distance comes from the
// fraction: 0.25 of a 20 m line is 5 m.
bool PhysicsWorld::lineCast(Vector3 from, Vector3 to, LineHit* hit) const {
    RayHit ray;
    if (!parts_->bullet.rayCast(toBt(from), toBt(to), nullptr, ray)) return false;
    if (hit) {
        ColliderRecord* c = PhysicsRecords::colliderOf(ray.object, ray.childIndex);
        BodyRecord* b = PhysicsRecords::bodyOf(ray.object);
        hit->point = fromBt(ray.point);
        hit->normal = fromBt(ray.normal);
        hit->distance = distance(from, to) * ray.fraction;
        hit->collider = Ref<Collider>(c ? c->collider : nullptr);
        hit->body = Ref<RigidBody>(b ? b->component : nullptr);
    }
    return true;
}

bool lineCast(Scene& scene, Vector3 from, Vector3 to, LineHit* hit) {
    // Without a physics world in the scene there is nothing to hit, so the answer is false.
    PhysicsWorld* world = scene.findSystem<PhysicsWorld>();
    return world && world->lineCast(from, to, hit);
}

// --- registration -------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    // A refused collider leaves here with no record and no world, so there is nothing to undo for
    // it later.
    if (!parts_->limits.take(WorldLimits::Kind::Colliders, 1, c)) return;
    ColliderRecord& r = parts_->records.colliders.add();
    r.collider = &c;
    c.world_ = this;
    c.record_ = &r;
    parts_->colliders.attach(r);
}

void PhysicsWorld::removeCollider(Collider& c) {
    // Needs a registered collider, as the record is used unchecked. Contacts are forgotten and the
    // shape detached while the record still exists; after the remove call, r is dead.
    ColliderRecord& r = *c.record_;
    parts_->contacts.forget(c);
    parts_->colliders.detach(r);
    parts_->colliders.release(r);
    parts_->records.colliders.remove(r);
    parts_->limits.give(WorldLimits::Kind::Colliders, 1);
    c.world_ = nullptr;
    c.record_ = nullptr;
    // The ground probe must not take a later object at the same address for this terrain.
    if (dynamic_cast<TerrainCollider*>(&c)) parts_->wheels.terrainsChanged();
}

void PhysicsWorld::addBody(RigidBody& b) {
    // Unlike the other components, a body gets its record even when the limit is reached;
    // simulated then stays false, and that flag must be set before the calls below.
    BodyRecord& r = parts_->bodies.create(b);
    r.simulated = parts_->limits.take(WorldLimits::Kind::Bodies, 1, b);
    b.world_ = this;
    b.record_ = &r;
    // Solid colliders whose nearest body is now this one move into its shape.
    parts_->colliders.adopt(r);
    // Comes after adopt, so that the body enters the world with its colliders already in its
    // shape.
    parts_->bodies.addToWorld(r);
}

void PhysicsWorld::removeBody(RigidBody& b) {
    BodyRecord& r = *b.record_;
    parts_->joints.disconnectBody(r);
    // A copy, because destroy ends the record together with its lists, and these colliders need a
    // new home afterwards.
    std::vector<ColliderRecord*> held = r.colliders;
    held.insert(held.end(), r.triggers.begin(), r.triggers.end());
    for (ColliderRecord* c : r.colliders)
        parts_->contacts.forget(*c->collider);
    // Only a body that was given a place hands one back; otherwise the tally would fall too low.
    if (r.simulated) parts_->limits.give(WorldLimits::Kind::Bodies, 1);
    parts_->bodies.destroy(r);
    b.world_ = nullptr;
    b.record_ = nullptr;
    // What the body held goes to the next body up, or becomes static scenery.
    for (ColliderRecord* c : held) {
        // This still points at the destroyed record. A solid collider is attached afresh, while a
        // trigger only changes the body it is listed under, if there is one above.
        c->body = nullptr;
        if (!c->collider->isTrigger) {
            parts_->colliders.attach(*c);
        } else if ((c->body = parts_->records.bodyAbove(c->collider->object()))) {
            c->body->triggers.push_back(c);
        }
    }
}

void PhysicsWorld::addWheel(Wheel& w) {
    if (!parts_->limits.take(WorldLimits::Kind::Wheels, 1, w)) return;
    WheelRecord& r = parts_->records.wheels.add();
    r.wheel = &w;
    w.world_ = this;
    w.record_ = &r;
    parts_->wheels.changed();
}

void PhysicsWorld::removeWheel(Wheel& w) {
    // The record leaves the list before changed is called, so the wheels are not regrouped with
    // it. The rest keep their order.
    parts_->records.wheels.removeKeepingOrder(*w.record_);
    parts_->limits.give(WorldLimits::Kind::Wheels, 1);
    parts_->wheels.changed();
    w.world_ = nullptr;
    w.record_ = nullptr;
}

void PhysicsWorld::addJoint(Joint& j) {
    if (!parts_->limits.take(WorldLimits::Kind::Joints, 1, j)) return;
    JointRecord& r = parts_->records.joints.add();
    r.joint = &j;
    // Bullet's vectors start out uninitialised, so without this a force read before the first step
    // would be garbage.
    r.feedback.m_appliedForceBodyA.setZero();
    r.feedback.m_appliedTorqueBodyA.setZero();
    r.feedback.m_appliedForceBodyB.setZero();
    r.feedback.m_appliedTorqueBodyB.setZero();
    j.world_ = this;
    j.record_ = &r;
    // Goes over all joints, and runs again in each step, so a joint that cannot be tied yet gets
    // another try.
    parts_->joints.connectAll();
}

void PhysicsWorld::removeJoint(Joint& j) {
    // The constraint goes first, since the feedback it reports into lives in the record.
    parts_->joints.disconnect(*j.record_);
    parts_->records.joints.removeKeepingOrder(*j.record_);
    parts_->limits.give(WorldLimits::Kind::Joints, 1);
    j.world_ = nullptr;
    j.record_ = nullptr;
}

// --- the step -----------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float seconds) {
    Parts& p = *parts_;
    // Poses come first, so that colliders are placed and joints tied where the objects are now.
    p.poses.pushTransforms();
    p.colliders.placeAll(false);
    p.joints.connectAll();
    p.contacts.snapshot();

    // Wheels are solved ahead of the simulation so that their effect on the bodies counts in this
    // same step.
    p.wheels.solve(seconds);
    p.bullet.step(seconds);
    p.wheels.afterStep(seconds);
    p.poses.writePoses();
    // After the frame's last step the drawn poses start from the new ones at once.
    if (scene_.context().time().physicsLeftover < seconds) beforeRender();
    // Last, so that whoever receives a report finds the new poses already written.
    p.contacts.report();
}

void PhysicsWorld::beforeRender() {
    float leftover = scene_.context().time().physicsLeftover;
    // The leftover time as a share of a step: with 0.02 s steps, 0.005 s gives 0.25. The clamp
    // keeps the drawn pose from running past the newest one when more than a step is left.
    parts_->poses.interpolate(std::clamp(leftover / Time::kPhysicsStep, 0.0f, 1.0f));
}

} // namespace hh
