#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/physics/WheelSettings.hpp"
#include "platform/physics/bullet/InputGuard.hpp"
#include "platform/physics/bullet/ShapeBuilder.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace hh {

class Collider;
class Joint;
class RigidBody;
class SceneObject;
class Wheel;
struct BodyRecord;
struct JointRecord;

/// What Bullet objects stand for: their user index says which record the user pointer is.
namespace recordKind {
constexpr int kCollider = 1;
constexpr int kBody = 2;
} // namespace recordKind

/// The Bullet side of a registered collider.
struct ColliderRecord {
    Collider* collider = nullptr;
    BuiltShape shape;                              ///< empty when it could not be built
    std::unique_ptr<btCollisionObject> standalone; ///< static or trigger object
    /// Solid: the body whose shape it is part of. Trigger: the body it reports as its own.
    BodyRecord* body = nullptr;
    Vector3 placedPosition; ///< world pose of `standalone`
    Quaternion placedRotation;
    /// What its shape took of the world's limits, given back when it leaves.
    std::size_t terrainSamples = 0, meshTriangles = 0;
    std::size_t slot = 0; ///< index in the world's list
};

/// The inputs of a body that its guard watches.
namespace bodyInput {
enum : unsigned {
    kMass,
    kDrag,
    kAngularDrag,
    kCenterOfMass,
    kPosition,
    kRotation,
    kVelocity,
    kAngularVelocity,
    kForce,
    kForcePoint,
    kTorque,
    kSimulated ///< what the simulation gave back
};
} // namespace bodyInput

/// The Bullet side of a registered body, with its poses around the last step.
struct BodyRecord {
    /// Values last given to Bullet, to notice changed fields.
    struct Applied {
        float mass = -1, drag = -1, angularDrag = -1;
        bool useGravity = true, isKinematic = false;
        Vector3 centerOfMass;
    };
    /// Velocities just before the step, for the collision reports.
    struct Motion {
        btVector3 linear{0, 0, 0}, angular{0, 0, 0}, centre{0, 0, 0};
    };
    RigidBody* component = nullptr;
    /// Whether it is in the simulation; one beyond the limit of bodies is not.
    bool simulated = true;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> colliders; ///< solid ones, in compound child order
    std::vector<ColliderRecord*> triggers;  ///< triggers that report this body as theirs
    std::vector<JointRecord*> joints;       ///< connected joints, on either side
    Applied applied;
    Motion before;
    InputGuard guard; ///< what game code gives the body (see `bodyInput`)
    /// The Bullet pose after the last step that gave a good state, to go back to after a bad one.
    btTransform lastGood = btTransform::getIdentity();
    Vector3 writtenPosition; ///< object pose last written to the transform
    Quaternion writtenRotation;
    Vector3 previousPosition, currentPosition; ///< physics poses around the last step
    Quaternion previousRotation, currentRotation;
    std::size_t slot = 0;
};

/// The Bullet side of a registered joint; its loads of the last step feed the wheels.
struct JointRecord {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    BodyRecord* a = nullptr; ///< the body on the joint's object, while connected
    BodyRecord* b = nullptr; ///< the connected body, null for the world
    bool appliedCollision = false;
    /// Why the joint was last left out, as logged; empty once it is connected.
    std::string refusal;
    std::size_t slot = 0;
};

/// A registered wheel and the body it was found to belong to.
struct WheelRecord {
    Wheel* wheel = nullptr;
    BodyRecord* body = nullptr;
    /// The objects from the wheel's up to the body's: a changed parent among them means the
    /// wheel was moved and its body must be found again.
    std::vector<const SceneObject*> chain;
    bool found = false; ///< `body` and `chain` are current
    /// The wheel's settings and controls as the solver last took them: a non-finite field is
    /// refused and its last finite value (at first the default) stands.
    WheelSettings settings;
    WheelControl control;
    InputGuard guard;
    std::size_t slot = 0;
};

/// Records owned by the world at stable addresses. Removal is constant time where order does
/// not matter (bodies, colliders) and keeps order where it does (joints and wheels are
/// solved in the order they came).
template <class R> class RecordList {
public:
    R& add() {
        items_.push_back(std::make_unique<R>());
        items_.back()->slot = items_.size() - 1;
        return *items_.back();
    }
    void remove(R& r) {
        std::size_t i = r.slot;
        std::swap(items_[i], items_.back());
        items_[i]->slot = i;
        items_.pop_back();
    }
    void removeKeepingOrder(R& r) {
        const std::size_t slot = r.slot; // r goes with the erase
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(slot));
        for (std::size_t i = slot; i < items_.size(); ++i)
            items_[i]->slot = i;
    }
    std::size_t size() const { return items_.size(); }
    R& operator[](std::size_t i) const { return *items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<R>> items_;
};

/// Every record of one world, and the lookups between records, Bullet objects and scene
/// objects.
struct PhysicsRecords {
    RecordList<BodyRecord> bodies;
    RecordList<ColliderRecord> colliders;
    RecordList<JointRecord> joints;
    RecordList<WheelRecord> wheels;
    /// The body registered on each object (the first, should an object have two).
    std::unordered_map<const SceneObject*, BodyRecord*> bodyOn;
    /// Bumped whenever a body comes or goes: wheels then find their bodies again.
    unsigned bodiesChanged = 0;

    /// The nearest registered body on an object or above it, or null.
    BodyRecord* bodyAbove(const SceneObject& start) const;
    /// The collider a Bullet object (and compound child) stands for, or null.
    static ColliderRecord* colliderOf(const btCollisionObject* object, int childIndex);
    /// The body a Bullet object stands for (a collider's owner), or null.
    static BodyRecord* bodyOf(const btCollisionObject* object);
};

/// Removes one value from a vector, keeping the order of the rest.
template <class T> void eraseValue(std::vector<T>& v, const T& value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) v.erase(it);
}

} // namespace hh
