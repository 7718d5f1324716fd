/*
 * Turns a collider's shape description into a Bullet shape, choosing the class by kind. Boxes,
 * spheres and capsules copy plain numbers, while mesh and terrain shapes point into the
 * description's arrays. A mesh shape also points to its index array object, so the two are
 * returned together.
 */
#include "platform/physics/bullet/ShapeBuilder.hpp"

#include "platform/physics/bullet/BulletConvert.hpp"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace hh {

namespace {

// The height leaves out the round ends: radius 0.5 and cylinderHeight 1 make a capsule 2 long.
std::unique_ptr<btCollisionShape> capsule(const ColliderShape& s) {
    switch (s.axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(s.radius, s.cylinderHeight);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(s.radius, s.cylinderHeight);
    default:
        return std::make_unique<btCapsuleShape>(s.radius, s.cylinderHeight);
    }
}

// Three indices make a triangle and three floats a vertex: 36 indices and 24 floats are 12
// triangles over 8 vertices.
BuiltShape mesh(const ColliderShape& s) {
    BuiltShape built;
    // Bullet's arrays are not const, but it only reads a static mesh.
    built.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(s.indices.size() / 3), const_cast<int*>(s.indices.data()),
        3 * static_cast<int>(sizeof(int)), static_cast<int>(s.vertices.size() / 3),
        const_cast<float*>(s.vertices.data()), 3 * static_cast<int>(sizeof(float)));
    built.shape = std::make_unique<btBvhTriangleMeshShape>(built.mesh.get(), true);
    return built;
}

std::unique_ptr<btCollisionShape> terrain(const ColliderShape& s) {
    auto shape = std::make_unique<btHeightfieldTerrainShape>(
        s.resolution, s.resolution, s.heights.data(), s.minHeight, s.maxHeight, 1, false);
    // Bullet spaces the samples one unit apart, so scaling sets the cell size; its y scales the
    // heights too.
    shape->setLocalScaling(toBt(s.cellSize));
    return shape;
}

} // namespace

BuiltShape buildShape(const ColliderShape& s) {
    switch (s.kind) {
    case ColliderShape::Kind::Box:
        return {std::make_unique<btBoxShape>(toBt(s.halfExtents)), nullptr};
    case ColliderShape::Kind::Sphere:
        return {std::make_unique<btSphereShape>(s.radius), nullptr};
    case ColliderShape::Kind::Capsule:
        return {capsule(s), nullptr};
    case ColliderShape::Kind::Mesh:
        return mesh(s);
    case ColliderShape::Kind::Terrain:
        return {terrain(s), nullptr};
    }
    // A kind outside the cases gives an empty result, which tests false.
    return {};
}

} // namespace hh
