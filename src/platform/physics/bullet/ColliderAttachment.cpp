/*
 * Decides whether a collider's shape joins a rigid body or gets a collision object of its own in
 * the Bullet world. Attaching builds the shape and makes that choice, detaching undoes it, and
 * adopting moves colliders already attached elsewhere to a body above them. Placing keeps the
 * standalone objects at their transforms. Membership is stored twice, in the record's body and in
 * that body's list, so both must change together, and a changed list of solid colliders needs a
 * rebuild of the body.
 */
#include "platform/physics/bullet/ColliderAttachment.hpp"

#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

namespace {

bool samePose(Vector3 p, Quaternion q, Vector3 p2, Quaternion q2) {
    return distance(p, p2) < 1e-5f && angleBetween(q, q2) < 1e-3f;
}

} // namespace

void ColliderAttachment::attach(ColliderRecord& r) {
    Collider& c = *r.collider;
    // A shape left from an earlier attach is used again, with the scale it was built for. If
    // building fails, the record stays without body or object.
    if (!r.shape) {
        Result<ColliderShape> description = c.shape(c.transform().lossyScale());
        if (!description) {
            logLine(description.error());
            return;
        }
        r.shape = buildShape(description.value());
        if (!r.shape) return;
    }
    BodyRecord* body = records_.bodyAbove(c.object());
    if (c.isTrigger) {
        r.body = body; // for the reports only: a trigger is never part of the body's shape
        if (body) body->triggers.push_back(&r);
    } else if (body && !c.canMove()) {
        logLine(c.typeName() + " on '" + c.object().name() +
                "' cannot move with a body; it stays where it is as static scenery");
        // With no body, the collider takes the static path below.
        body = nullptr;
    }
    if (body && !c.isTrigger) {
        r.body = body;
        body->colliders.push_back(&r);
        bodies_.rebuild(*body);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(r.shape.shape.get());
    object->setUserPointer(&r);
    object->setUserIndex(recordKind::kCollider);
    if (c.isTrigger) {
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips pairs in which both objects are inactive, so a trigger that fell asleep
        // would miss a sleeping body inside it.
        object->setActivationState(DISABLE_DEACTIVATION);
        world_.world().addCollisionObject(object.get(), collisionGroup::kTrigger,
                                          collisionGroup::kTriggerMask);
    } else {
        // The exclusive-or clears the static bit from the mask, so static scenery is not paired
        // with other static scenery.
        world_.world().addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                          btBroadphaseProxy::AllFilter ^
                                              btBroadphaseProxy::StaticFilter);
    }
    r.standalone = std::move(object);
    // Forced, because the new object still has an identity transform even if the record's last
    // placed pose matches the collider's.
    place(r, true);
}

void ColliderAttachment::detach(ColliderRecord& r) {
    // The Bullet world keeps a plain pointer, so the object must leave it before being freed.
    if (r.standalone) {
        world_.world().removeCollisionObject(r.standalone.get());
        r.standalone.reset();
    }
    BodyRecord* body = r.body;
    r.body = nullptr;
    if (!body) return;
    // isTrigger picks the list here, so it must still have the value it had when the collider was
    // attached.
    if (r.collider->isTrigger) {
        eraseValue(body->triggers, &r);
    } else {
        eraseValue(body->colliders, &r);
        bodies_.rebuild(*body);
    }
}

ColliderRecord* ColliderAttachment::registered(Collider& c) const {
    ColliderRecord* r = c.physicsRecord();
    if (!r || r->slot >= records_.colliders.size() || &records_.colliders[r->slot] != r)
        return nullptr;
    return r;
}

void ColliderAttachment::adopt(BodyRecord& b) {
    std::vector<BodyRecord*> losers;
    adoptFrom(b.component->object(), b, losers);
    // Rebuilding waits for the end of the walk, when the collider lists are final.
    for (BodyRecord* l : losers)
        bodies_.rebuild(*l);
    bodies_.rebuild(b);
}

void ColliderAttachment::adoptFrom(const SceneObject& o, BodyRecord& b,
                                   std::vector<BodyRecord*>& losers) {
    for (auto& comp : o.allComponents()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c) continue;
        ColliderRecord* r = registered(*c);
        // Skipping colliders that b already has prevents double entries. bodyAbove must already
        // find b, or nothing is adopted.
        if (!r || r->body == &b || records_.bodyAbove(o) != &b) continue;
        // A trigger keeps its standalone object; only the body it reports for changes.
        if (c->isTrigger) {
            if (r->body) eraseValue(r->body->triggers, r);
            r->body = &b;
            b.triggers.push_back(r);
            continue;
        }
        if (!c->canMove() || !r->shape) continue;
        if (r->body) {
            losers.push_back(r->body);
            eraseValue(r->body->colliders, r);
        }
        // Former static scenery must leave the world, or the body would collide with a second copy
        // of its own part.
        if (r->standalone) {
            contacts_.forget(*c);
            world_.world().removeCollisionObject(r->standalone.get());
            r->standalone.reset();
        }
        r->body = &b;
        b.colliders.push_back(r);
    }
    for (const SceneObject* child : o.children()) {
        // Below a body of its own, colliders stay with that nearer body.
        auto it = records_.bodyOn.find(child);
        // A nearer body that is no longer alive does not stop the walk.
        if (it != records_.bodyOn.end() && it->second != &b && it->second->component->alive())
            continue;
        adoptFrom(*child, b, losers);
    }
}

void ColliderAttachment::placeAll(bool force) {
    for (auto& r : records_.colliders)
        place(*r, force);
}

void ColliderAttachment::place(ColliderRecord& r, bool force) {
    if (!r.standalone) return;
    const Transform& t = r.collider->transform();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    // Compares with the last pose placed, not the last one seen, so slow drift adds up until it
    // passes the tolerance.
    if (!force && samePose(p, q, r.placedPosition, r.placedRotation)) return;
    r.placedPosition = p;
    r.placedRotation = q;
    // Scaled along the local axes before rotating: an offset of 2 up with a y scale of 3 becomes 6
    // along the object's up axis.
    Vector3 offset = q * r.collider->shapeOffset().scaled(t.lossyScale());
    r.standalone->setWorldTransform(toBt(p + offset, q));
    // Ray casts before the next step would otherwise search the box at the old place.
    world_.world().updateSingleAabb(r.standalone.get());
}

} // namespace hh
