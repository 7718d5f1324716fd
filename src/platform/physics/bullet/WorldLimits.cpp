/*
 * Keeps a running count for each kind of physics resource and decides whether another request
 * still fits. `take` compares the request with the limit from `limitOf`, then either adds it to
 * the count or goes to `refuse`, which logs. `give` lowers the count again and `left` reports the
 * remainder. The counts and the logged flags are both indexed by kind.
 */
#include "platform/physics/bullet/WorldLimits.hpp"

#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsLimits.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>
#include <string>

namespace hh {

namespace {

struct Limit {
    std::size_t most;
    const char* what;    ///< "bodies"
    const char* leftOut; ///< what becomes of what is left out
};

Limit limitOf(WorldLimits::Kind kind) {
    namespace L = physicsLimits;
    using K = WorldLimits::Kind;
    switch (kind) {
    case K::Bodies:
        return {L::kMaxBodies, "bodies", "is left out of the simulation, where it stays"};
    case K::Colliders:
        return {L::kMaxColliders, "colliders", "is left out and collides with nothing"};
    case K::BodyParts:
        return {L::kMaxBodyParts, "solid colliders in one body",
                "is left out of its body and collides with nothing"};
    case K::Joints:
        return {L::kMaxJoints, "joints", "is left out and ties nothing"};
    case K::Wheels:
        return {L::kMaxWheels, "wheels", "is left out and finds no ground"};
    case K::TerrainSamples:
        return {L::kMaxTerrainSamples, "terrain height samples", "is left out, with no ground"};
    case K::MeshTriangles:
        return {L::kMaxMeshTriangles, "mesh triangles", "is left out and collides with nothing"};
    case K::MeshFileBytes:
        return {L::kMaxMeshFileBytes, "bytes of mesh files read",
                "is left out and collides with nothing"};
    }
    return {0, "", ""};
}

} // namespace

bool WorldLimits::take(Kind kind, std::size_t amount, const Component& who) {
    std::size_t& used = used_[index(kind)];
    // Subtracting, rather than adding to `used`, keeps a huge `amount` from wrapping round and
    // passing. The difference cannot wrap either, as counts grow only here. With a limit of 100
    // and 90 used, 10 fits and 11 is refused whole.
    if (amount <= limitOf(kind).most - used) {
        used += amount;
        return true;
    }
    refuse(kind, who);
    return false;
}

void WorldLimits::refuse(Kind kind, const Component& who) {
    const Limit limit = limitOf(kind);
    // The flag is never cleared, so running out again after a `give` stays silent.
    if (!logged_[index(kind)]) {
        logged_[index(kind)] = true;
        logLine("Physics holds at most " + std::to_string(limit.most) + " " + limit.what + ": " +
                who.typeName() + " on '" + (who.hasObject() ? who.object().name() : "") + "' " +
                limit.leftOut + ", and so is anything more beyond the limit");
    }
}

void WorldLimits::give(Kind kind, std::size_t amount) {
    std::size_t& used = used_[index(kind)];
    // Clamped so that giving back more than was taken ends at 0 instead of wrapping to a huge
    // count.
    used -= std::min(used, amount);
}

std::size_t WorldLimits::left(Kind kind) const {
    return limitOf(kind).most - used(kind);
}

} // namespace hh
