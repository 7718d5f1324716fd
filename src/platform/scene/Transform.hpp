#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Vector3.hpp"

#include <cstdint>

namespace hh {

class SceneObject;

/// Position, rotation and scale of a scene object, local to its parent; world values are
/// derived through the parents on every read.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition() const { return position_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return rotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localScale() const { return scale_; }
    void setLocalScale(Vector3 s);
    /// Local rotation as Euler angles, degrees (z, then x, then y).
    Vector3 localEulerAngles() const { return rotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::euler(degrees)); }

    /// World position, metres.
    Vector3 position() const;
    void setPosition(Vector3 world);
    /// World rotation.
    Quaternion rotation() const;
    void setRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
    /// World scale, ignoring any shear that rotated parents with uneven scales would add.
    Vector3 lossyScale() const;

    /// The object's own axes in world space.
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    /// A local point to world space and back.
    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;
    /// A local direction to world space and back (rotation only).
    Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 inverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }

    /// Which axes a turn is about: the object's own (applied after its rotation) or the
    /// world's (applied before it).
    enum class Space { Self, World };
    /// Turns by Euler angles in degrees (about z, then x, then y).
    void rotate(Vector3 eulerDegrees, Space space = Space::Self);
    /// Turns by `degrees` about `axis` (in the given space's coordinates).
    void rotate(Vector3 axis, float degrees, Space space = Space::Self);
    /// Turns the object so that its forward (z) axis points at `worldPoint`, its up axis as
    /// close to `worldUp` as it can be. Nothing changes when the point is its own position.
    void lookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

private:
    const Transform* parentTransform() const;

    SceneObject& owner_;
    Vector3 position_;
    Quaternion rotation_;
    Vector3 scale_ = Vector3::one();
};

} // namespace hh
