#pragma once

#include "platform/physics/ColliderShape.hpp"

#include <btBulletCollisionCommon.h>

#include <memory>

namespace hh {

/// A Bullet shape and what it reads from (a mesh's index arrays).
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    explicit operator bool() const { return shape != nullptr; }
};

/// Builds the Bullet shape for a collider's shape description. A mesh's or terrain's shape
/// reads the description's arrays in place: they must outlive it.
BuiltShape buildShape(const ColliderShape& shape);

} // namespace hh
