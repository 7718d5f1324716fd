/*
 * Keeps a Bullet body with a compound shape for each body component and carries the component's
 * settings over to it. A record is created first, filled by a rebuild from its collider list, and
 * put into the world if it is simulated. Bullet's origin for a body is its centre of mass, so
 * poses and child shapes are shifted by the centre held in `applied`. That struct holds the values
 * last given to Bullet, both to skip unchanged settings and to fall back on when a new one is
 * refused. Rebuilding and applying settings call each other: a rebuild ends by applying, and a
 * moved centre causes a rebuild.
 */
#include "platform/physics/bullet/CompoundBodies.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsLimits.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/physics/bullet/JointConnector.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Time.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

constexpr float kStep = Time::kPhysicsStep;
constexpr float kDefaultMass = 1;            ///< RigidBody's own default
constexpr float kDefaultAngularDrag = 0.05f; ///< RigidBody's own default

/// Bullet's damping d scales velocity by (1 - d)^dt; a drag k by 1 / (1 + k dt). Matching
/// the two over one step keeps drag values meaning what they usually mean.
float dampingFor(float drag) {
    if (drag <= 0) return 0;
    // With a step of 0.02 s, say, a drag of 1 gives 1 - (1 / 1.02)^50, about 0.63. The clamp keeps
    // the result in the range Bullet takes.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * kStep), 1.0f / kStep), 0.0f, 1.0f);
}

} // namespace

btTransform bodyTransform(const BodyRecord& b, Vector3 p, Quaternion q) {
    // Uses the centre last applied, not the component's field, which may hold a new or refused
    // value. An unturned object at (0, 1, 0) with its centre at (0, -0.5, 0) puts Bullet's origin
    // at (0, 0.5, 0).
    return toBt(p, q) * btTransform(btQuaternion::getIdentity(), toBt(b.applied.centerOfMass));
}

BodyRecord& CompoundBodies::create(RigidBody& b) {
    BodyRecord& r = records_.bodies.add();
    r.component = &b;
    r.shape = std::make_unique<btCompoundShape>();
    // The mass and centre are taken properly (bad ones refused) when the settings are applied.
    const float mass = physicsLimits::kBodyMass.holds(b.mass) ? b.mass : kDefaultMass;
    // No inertia is given yet; it follows when the settings are applied with the compound's
    // children in place.
    r.body = std::make_unique<btRigidBody>(mass, nullptr, r.shape.get());
    r.body->setUserPointer(&r);
    r.body->setUserIndex(recordKind::kBody);
    Vector3 p = b.transform().position();
    Quaternion q = b.transform().rotation();
    // The centre has to be settled before the pose below is worked out from it. Taking a good one
    // now also spares the first settings pass from treating it as a change.
    r.applied = {};
    const FieldRange& length = physicsLimits::kLength;
    if (length.holds(b.centerOfMass.x) && length.holds(b.centerOfMass.y) &&
        length.holds(b.centerOfMass.z))
        r.applied.centerOfMass = b.centerOfMass;
    r.body->setWorldTransform(bodyTransform(r, p, q));
    // Keeps Bullet from taking the jump from the origin to the start pose as motion.
    r.body->setInterpolationWorldTransform(r.body->getWorldTransform());
    r.lastGood = r.body->getWorldTransform();
    r.writtenPosition = r.previousPosition = r.currentPosition = p;
    r.writtenRotation = r.previousRotation = r.currentRotation = q;
    // An object that already has an entry keeps it: a second body on the same object does not
    // displace the first.
    records_.bodyOn.emplace(&b.object(), &r);
    ++records_.bodiesChanged;
    return r;
}

void CompoundBodies::addToWorld(BodyRecord& r) {
    if (!r.simulated) return;
    // Kinematic bodies pair neither with scenery nor with one another.
    if (r.component->isKinematic)
        world_.world().addRigidBody(
            r.body.get(), btBroadphaseProxy::KinematicFilter,
            btBroadphaseProxy::AllFilter ^
                (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
    else
        world_.world().addRigidBody(r.body.get(), btBroadphaseProxy::DefaultFilter,
                                    btBroadphaseProxy::AllFilter);
    // Adding a body gives it the world's gravity unless its flag forbids that, so the zero has to
    // be set after the add.
    if (!r.component->useGravity) r.body->setGravity(btVector3(0, 0, 0));
}

void CompoundBodies::destroy(BodyRecord& r) {
    // Bullet holds a bare pointer to the body, so it leaves the world before its record goes.
    if (r.simulated) world_.world().removeRigidBody(r.body.get());
    const SceneObject& object = r.component->object();
    auto it = records_.bodyOn.find(&object);
    if (it != records_.bodyOn.end() && it->second == &r) {
        records_.bodyOn.erase(it);
        // Another body on the same object takes its place.
        for (auto& c : object.allComponents())
            if (auto* other = dynamic_cast<RigidBody*>(c.get());
                other && other->physicsRecord() && other->physicsRecord() != &r) {
                records_.bodyOn.emplace(&object, other->physicsRecord());
                break;
            }
    }
    ++records_.bodiesChanged;
    // Last, because nothing may use the record after it.
    records_.bodies.remove(r);
}

void CompoundBodies::rebuild(BodyRecord& b) {
    btCompoundShape& shape = *b.shape;
    // Bullet fills a removed child's slot with the last child; taking them from the end moves
    // none. The shapes themselves belong to the collider records and stay built.
    while (shape.getNumChildShapes() > 0)
        shape.removeChildShapeByIndex(shape.getNumChildShapes() - 1);
    const Transform& body = b.component->transform();
    Vector3 bp = body.position();
    Quaternion inv = body.rotation().inverse();
    for (ColliderRecord* c : b.colliders) {
        const Transform& t = c->collider->transform();
        Vector3 centre =
            t.position() + t.rotation() * c->collider->shapeOffset().scaled(t.lossyScale());
        // Into the body's frame, then relative to its centre of mass. For an unturned body at (10,
        // 0, 0) with its centre at (0, 0.5, 0), a shape centred at (12, 1, 0) lands at (2, 0.5,
        // 0).
        Vector3 local = inv * (centre - bp) - b.applied.centerOfMass;
        shape.addChildShape(toBt(local, inv * t.rotation()), c->shape.shape.get());
    }
    // Forced, because the inertia depends on the children even when no setting has changed.
    applySettings(b, true);
    if (b.body->getBroadphaseHandle()) world_.world().updateSingleAabb(b.body.get());
}

void CompoundBodies::applySettings(BodyRecord& r, bool force) {
    btRigidBody& rb = *r.body;
    const RigidBody& b = *r.component;
    BodyRecord::Applied& a = r.applied;
    // Non-finite settings and those beyond a refusing range are refused: the values last given
    // to Bullet stand (at first the defaults). Those beyond a clamping range are clamped.
    InputGuard& guard = r.guard;
    Vector3 centre = b.centerOfMass;
    if (!guard.take(centre, bodyInput::kCenterOfMass, b, "centerOfMass", physicsLimits::kLength))
        centre = a.centerOfMass;
    float mass = b.mass;
    if (!guard.take(mass, bodyInput::kMass, b, "mass", physicsLimits::kBodyMass))
        mass = a.mass >= 0 ? a.mass : kDefaultMass;
    float drag = b.drag;
    if (!guard.take(drag, bodyInput::kDrag, b, "drag", physicsLimits::kDrag))
        drag = a.drag >= 0 ? a.drag : 0.0f;
    float angularDrag = b.angularDrag;
    if (!guard.take(angularDrag, bodyInput::kAngularDrag, b, "angularDrag", physicsLimits::kDrag))
        angularDrag = a.angularDrag >= 0 ? a.angularDrag : kDefaultAngularDrag;
    if (!(centre == a.centerOfMass)) {
        // Keep the object where it is: only the point the body turns about moves.
        btTransform object = rb.getWorldTransform() *
                             btTransform(btQuaternion::getIdentity(), -toBt(a.centerOfMass));
        // The shift is the difference from the old centre, so it has to be taken before the new
        // one is stored.
        JointConnector::centreMoved(r, toBt(centre - a.centerOfMass));
        // Stored before the rebuild: the call that re-enters here then finds no change of centre,
        // where otherwise the two would call each other without end.
        a.centerOfMass = centre;
        rebuild(r); // re-enters with the new centre, forced
        // With the object at the origin and the centre moved to (0, -0.5, 0), Bullet's origin goes
        // to (0, -0.5, 0) and the object stays put.
        rb.setWorldTransform(object * btTransform(btQuaternion::getIdentity(), toBt(centre)));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        r.lastGood = rb.getWorldTransform();
        return;
    }
    bool kinematicChanged = b.isKinematic != a.isKinematic;
    if (!force && !kinematicChanged && mass == a.mass && drag == a.drag &&
        angularDrag == a.angularDrag && b.useGravity == a.useGravity)
        return;
    bool inWorld = rb.getBroadphaseHandle() != nullptr;
    // Bullet fixes the collision group and mask when a body is added, so a change of kind needs it
    // taken out and added again at the end.
    if (kinematicChanged && inWorld) world_.world().removeRigidBody(&rb);

    // Bullet reads a mass of zero as a body that cannot move, hence the floor.
    const float bulletMass = std::max(mass, 1e-4f);
    if (b.isKinematic) {
        rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
        // Zero mass means that no contact or force can push the body.
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                        btCollisionObject::CF_STATIC_OBJECT));
        btVector3 inertia(0, 0, 0);
        if (r.shape->getNumChildShapes() > 0)
            r.shape->calculateLocalInertia(bulletMass, inertia);
        else
            inertia.setValue(0.1f * bulletMass, 0.1f * bulletMass, 0.1f * bulletMass);
        // An empty compound has no extent to work from. A tenth of the mass is the inertia of a
        // solid ball of radius 0.5 m, so a mass of 2 gets 0.2 about each axis.
        rb.setMassProps(bulletMass, inertia);
        // Forced, since an ordinary change of state does not replace the kinematic body's
        // DISABLE_DEACTIVATION, and the body could then never sleep.
        if (kinematicChanged) rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    // The mass properties set the inertia in the body's own frame; this brings the world-space one
    // up to date.
    rb.updateInertiaTensor();
    rb.setDamping(dampingFor(drag), dampingFor(angularDrag));
    if (b.useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet turns the acceleration into a force with the body's mass, so this must follow the
        // mass properties.
        rb.setGravity(world_.gravity());
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    a.mass = mass;
    a.drag = drag;
    a.angularDrag = angularDrag;
    a.useGravity = b.useGravity;
    a.isKinematic = b.isKinematic;
    if (kinematicChanged && inWorld) addToWorld(r);
}

} // namespace hh
