/*
 * Stores only the local pose and scale, and works out world values by recursing through the
 * owner's parents. Nothing is cached, so moving a parent needs no update of its children, but each
 * world read costs time in proportion to depth. World setters convert into the parent's space and
 * go through the local setters.
 */
#include "platform/scene/Transform.hpp"

#include "platform/scene/SceneObject.hpp"

namespace hh {

const Transform* Transform::parentTransform() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(Vector3 p) {
    position_ = p;
}

void Transform::setLocalRotation(Quaternion q) {
    // Normalizing on every write keeps rounding errors from building up over repeated turns.
    rotation_ = q.normalized();
}

void Transform::setLocalScale(Vector3 s) {
    scale_ = s;
}

Vector3 Transform::position() const {
    const Transform* p = parentTransform();
    return p ? p->transformPoint(position_) : position_;
}

void Transform::setPosition(Vector3 world) {
    const Transform* p = parentTransform();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    const Transform* p = parentTransform();
    return p ? (p->rotation() * rotation_).normalized() : rotation_;
}

void Transform::setRotation(Quaternion world) {
    const Transform* p = parentTransform();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(p ? p->rotation().inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parentTransform();
    return p ? p->lossyScale().scaled(scale_) : scale_;
}

Vector3 Transform::transformPoint(Vector3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position x 5, local x 1 becomes
    // 7.
    Vector3 inParent = rotation_ * local.scaled(scale_) + position_;
    const Transform* p = parentTransform();
    return p ? p->transformPoint(inParent) : inParent;
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    const Transform* p = parentTransform();
    // Undoes the outermost parent first, then this transform in reverse order: x 7 becomes 2, then
    // 1.
    Vector3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vector3 v = rotation_.inverse() * (inParent - position_);
    // An axis with zero scale yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(v.x, scale_.x), safeDiv(v.y, scale_.y), safeDiv(v.z, scale_.z)};
}

} // namespace hh

namespace hh {

void Transform::rotate(Vector3 eulerDegrees, Space space) {
    Quaternion turn = Quaternion::euler(eulerDegrees);
    if (space == Space::Self)
        setLocalRotation(localRotation() * turn);
    else
        setRotation(turn * rotation());
}

void Transform::rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRotation() * Quaternion::angleAxis(degrees, axis));
    else
        setRotation(Quaternion::angleAxis(degrees, axis) * rotation());
}

void Transform::lookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 forward = worldPoint - position();
    // The limit is on squared length, so points closer than about 1e-6 count as the same position.
    if (forward.lengthSquared() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(forward, worldUp));
}

} // namespace hh
