/*
 * Finds records by two routes: up the scene hierarchy through the map of bodies, or straight from
 * a Bullet object, whose user index tells which record type its user pointer may be cast to.
 */
#include "platform/physics/bullet/PhysicsRecords.hpp"

#include "platform/physics/RigidBody.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

BodyRecord* PhysicsRecords::bodyAbove(const SceneObject& start) const {
    for (const SceneObject* o = &start; o; o = o->parent()) {
        auto it = bodyOn.find(o);
        // A body whose component is no longer alive is passed over, and the search goes on to the
        // parents.
        if (it != bodyOn.end() && it->second->component->alive()) return it->second;
    }
    return nullptr;
}

ColliderRecord* PhysicsRecords::colliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == recordKind::kCollider)
        return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() == recordKind::kBody) {
        auto* body = static_cast<BodyRecord*>(object->getUserPointer());
        if (body->colliders.empty()) return nullptr;
        // Child indices match the collider list's order; one outside it, such as -1, falls back to
        // the first collider.
        if (childIndex < 0 || childIndex >= static_cast<int>(body->colliders.size()))
            childIndex = 0;
        return body->colliders[static_cast<std::size_t>(childIndex)];
    }
    return nullptr;
}

BodyRecord* PhysicsRecords::bodyOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    if (object->getUserIndex() == recordKind::kBody)
        return static_cast<BodyRecord*>(object->getUserPointer());
    // Null for a collider that has no body.
    if (object->getUserIndex() == recordKind::kCollider)
        return static_cast<ColliderRecord*>(object->getUserPointer())->body;
    return nullptr;
}

} // namespace hh
