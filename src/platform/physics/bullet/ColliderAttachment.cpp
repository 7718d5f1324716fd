/*
 * Keeps each collider's built shape in one of two places: as a child of the compound of the
 * nearest body above it, or in a collision object of its own for static scenery and triggers.
 * Attaching builds the shape on first use, charging the world's limits, and then either lists the
 * record with its body and rebuilds the compound, or makes and places the standalone object.
 * Detaching undoes this but keeps the shape, and adoption moves colliders over when a new body
 * becomes their nearest. A record's `body` and `standalone` and the body's lists describe the same
 * fact, so they have to change together. Standalone objects follow their transforms through the
 * placing pass.
 */
#include "platform/physics/bullet/ColliderAttachment.hpp"

#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/PhysicsLimits.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace hh {

namespace {

bool samePose(Vector3 p, Quaternion q, Vector3 p2, Quaternion q2) {
    return distance(p, p2) < 1e-5f && angleBetween(q, q2) < 1e-3f;
}

/// Whether a measure (or a coordinate) is finite and within what a shape may span.
bool spans(float metres) {
    return std::isfinite(metres) && std::abs(metres) <= physicsLimits::kMaxLength;
}

/// What is wrong with a shape's measures in the world (its object's scale applied), or
/// nothing. Boxes thinner than the smallest measure are built that thick.
std::string shapeMeasures(ColliderShape& s, const Collider& c) {
    // The offset is scaled the same way when the shape is placed, so what is measured here is the
    // offset that will be used.
    const Vector3 offset = c.shapeOffset().scaled(c.transform().lossyScale());
    bool good = spans(offset.x) && spans(offset.y) && spans(offset.z);
    switch (s.kind) {
    case ColliderShape::Kind::Box:
        for (float* h : {&s.halfExtents.x, &s.halfExtents.y, &s.halfExtents.z}) {
            // The whole edge is tested, not the half, and before the thickness is raised. The
            // raise goes on even after a failed test, which does no harm as the shape is then
            // refused.
            good = good && spans(2 * *h);
            *h = std::max(*h, 0.5f * physicsLimits::kMinShapeSize);
        }
        break;
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule:
        // A capsule's full length is its cylinder plus a cap of one radius at each end: a height
        // of 1 and a radius of 0.5 span 2.
        good = good && spans(2 * s.radius) && spans(s.cylinderHeight + 2 * s.radius);
        break;
    case ColliderShape::Kind::Mesh:
        for (float v : s.vertices)
            good = good && spans(v);
        break;
    case ColliderShape::Kind::Terrain:
        // Samples sit at the corners of cells, so a resolution of 5 spans 4 cells.
        good = good && spans(s.minHeight) && spans(s.maxHeight) &&
               spans(s.cellSize.x * float(s.resolution - 1)) &&
               spans(s.cellSize.z * float(s.resolution - 1));
        break;
    }
    if (good) return {};
    std::ostringstream out;
    out << "its shape is not finite or spans more than " << physicsLimits::kMaxLength
        << " m in the world";
    return out.str();
}

} // namespace

void ColliderAttachment::attach(ColliderRecord& r) {
    Collider& c = *r.collider;
    // A shape outlives detaching, so attaching again skips the build and charges the limits no
    // second time.
    if (!r.shape && !build(r)) return;
    BodyRecord* body = records_.bodyAbove(c.object());
    if (c.isTrigger) {
        r.body = body; // for the reports only: a trigger is never part of the body's shape
        if (body) body->triggers.push_back(&r);
    } else if (body && !c.canMove()) {
        logLine(c.typeName() + " on '" + c.object().name() +
                "' cannot move with a body; it stays where it is as static scenery");
        // With no body the collider falls through to the static branch below.
        body = nullptr;
    }
    if (body && !c.isTrigger) {
        // At the limit the collider keeps its built shape but enters neither the body nor the
        // world.
        if (body->colliders.size() >= physicsLimits::kMaxBodyParts) {
            limits_.refuse(WorldLimits::Kind::BodyParts, c);
            return;
        }
        r.body = body;
        body->colliders.push_back(&r);
        // The rebuild reads the body's list, so the record has to be in it first.
        bodies_.rebuild(*body);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    // Bullet keeps a bare pointer to the shape, so the record's shape has to outlive this object.
    object->setCollisionShape(r.shape.shape.get());
    // The index tells what kind of record the pointer leads to; it has to be checked before the
    // pointer is cast back.
    object->setUserPointer(&r);
    object->setUserIndex(recordKind::kCollider);
    if (c.isTrigger) {
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair when both objects are inactive. A trigger that stays active is still
        // tested against a body that has gone to sleep inside it.
        object->setActivationState(DISABLE_DEACTIVATION);
        world_.world().addCollisionObject(object.get(), collisionGroup::kTrigger,
                                          collisionGroup::kTriggerMask);
    } else {
        // All bits are set in AllFilter, so the exclusive or clears just the static bit: scenery
        // never pairs with scenery.
        world_.world().addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                          btBroadphaseProxy::AllFilter ^
                                              btBroadphaseProxy::StaticFilter);
    }
    r.standalone = std::move(object);
    // Forced, because the new object stands at the origin while the record may still hold this
    // same pose from an earlier attachment, which would pass for no movement.
    place(r, true);
}

bool ColliderAttachment::build(ColliderRecord& r) {
    using Kind = WorldLimits::Kind;
    Collider& c = *r.collider;
    auto* terrain = dynamic_cast<TerrainCollider*>(&c);
    auto* mesh = dynamic_cast<MeshCollider*>(&c);
    // A terrain's heights are what its limit keeps: taken before they are made. A resolution
    // no terrain may have is the shape's to refuse.
    const int resolution = terrain ? terrain->resolution : 0;
    const std::size_t samples = resolution >= 2 && resolution <= TerrainCollider::kMaxResolution
                                    ? std::size_t(resolution) * std::size_t(resolution)
                                    : 0;
    // The record notes the samples only after they are granted, so a refusal here leaves nothing
    // to give back.
    if (samples && !limits_.take(Kind::TerrainSamples, samples, c)) return false;
    r.terrainSamples = samples;
    if (mesh) {
        // With no bytes left, a mesh that still has a file to read is refused before reading; one
        // that needs no file goes on.
        if (limits_.left(Kind::MeshFileBytes) == 0 && mesh->fileToRead()) {
            limits_.refuse(Kind::MeshFileBytes, c);
            return false;
        }
        mesh->setFileLimit(limits_.left(Kind::MeshFileBytes));
    }
    Result<ColliderShape> description = c.shape(c.transform().lossyScale());
    if (mesh) {
        // The number of bytes is known only after the read. They are charged before any failure is
        // looked at, so a read that ends in an error counts too.
        limits_.take(Kind::MeshFileBytes, mesh->takeBytesRead(), c);
        if (mesh->overFileLimit()) {
            limits_.refuse(Kind::MeshFileBytes, c);
            release(r);
            return false;
        }
    }
    if (!description) {
        logLine(description.error());
        release(r);
        return false;
    }
    ColliderShape& shape = description.value();
    // The check also thickens thin boxes in place, so it has to come before the shape is built
    // from the description.
    if (std::string wrong = shapeMeasures(shape, c); !wrong.empty()) {
        logLine(c.typeName() + " on '" + c.object().name() + "': " + wrong +
                "; it collides with nothing");
        release(r);
        return false;
    }
    // Three indices make a triangle: 36 indices take 12 from the limit. A shape without indices
    // takes none.
    const std::size_t triangles = shape.indices.size() / 3;
    if (triangles && !limits_.take(Kind::MeshTriangles, triangles, c)) {
        release(r);
        return false;
    }
    r.meshTriangles = triangles;
    r.shape = buildShape(shape);
    if (!r.shape) release(r);
    return bool(r.shape);
}

// Zeroing the counts makes a second call give back nothing more. Bytes read from mesh files are
// not returned here.
void ColliderAttachment::release(ColliderRecord& r) {
    limits_.give(WorldLimits::Kind::TerrainSamples, r.terrainSamples);
    limits_.give(WorldLimits::Kind::MeshTriangles, r.meshTriangles);
    r.terrainSamples = r.meshTriangles = 0;
}

// A trigger can have both a standalone object and a body, so both halves may run for one record.
// The object leaves the world before it is destroyed, as the world holds a bare pointer to it.
void ColliderAttachment::detach(ColliderRecord& r) {
    if (r.standalone) {
        world_.world().removeCollisionObject(r.standalone.get());
        r.standalone.reset();
    }
    BodyRecord* body = r.body;
    r.body = nullptr;
    if (!body) return;
    if (r.collider->isTrigger) {
        // No rebuild is needed, since triggers are not in the compound. The list is chosen by the
        // flag as it stands now, so it must still have the value it had when the collider was
        // attached.
        eraseValue(body->triggers, &r);
    } else {
        eraseValue(body->colliders, &r);
        bodies_.rebuild(*body);
    }
}

// Accepts a record only when the list here holds that very record in its slot; otherwise the
// result is null and the collider is passed over.
ColliderRecord* ColliderAttachment::registered(Collider& c) const {
    ColliderRecord* r = c.physicsRecord();
    if (!r || r->slot >= records_.colliders.size() || &records_.colliders[r->slot] != r)
        return nullptr;
    return r;
}

// Compounds are rebuilt after the walk, so the new body is rebuilt once however many colliders it
// takes. A body that lost several is listed, and rebuilt, once for each.
void ColliderAttachment::adopt(BodyRecord& b) {
    std::vector<BodyRecord*> losers;
    adoptFrom(b.component->object(), b, losers);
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
        if (!r || r->body == &b || records_.bodyAbove(o) != &b) continue;
        if (c->isTrigger) {
            // Only the body it reports to changes; the trigger's own object stays in the world.
            if (r->body) eraseValue(r->body->triggers, r);
            r->body = &b;
            b.triggers.push_back(r);
            continue;
        }
        if (!c->canMove() || !r->shape) continue;
        // Tested before anything is taken away, so a refused collider keeps its former body or its
        // place as scenery.
        if (b.colliders.size() >= physicsLimits::kMaxBodyParts) {
            limits_.refuse(WorldLimits::Kind::BodyParts, *c); // it stays where it is
            continue;
        }
        if (r->body) {
            losers.push_back(r->body);
            eraseValue(r->body->colliders, r);
        }
        // Once in the compound, the shape must not also stand in the world by itself, or it would
        // collide twice.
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
        // A body whose component is no longer alive does not stop the walk.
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
    // The comparison is with the pose last placed, not the one last seen, so slow drift adds up
    // until it passes the tolerance and the object moves.
    if (!force && samePose(p, q, r.placedPosition, r.placedRotation)) return;
    r.placedPosition = p;
    r.placedRotation = q;
    Vector3 offset = q * r.collider->shapeOffset().scaled(t.lossyScale());
    r.standalone->setWorldTransform(toBt(p + offset, q));
    // Refreshes the broadphase box at once, so that a ray cast before the next step finds the
    // object in its new place.
    world_.world().updateSingleAabb(r.standalone.get());
}

} // namespace hh
