/*
 * Finds where a world-space segment first meets one height field. The ends are moved into the
 * object's local frame, a walk over the grid picks the cells beneath them, and the two triangles
 * of each cell are tested there. One fraction travels by reference through all these steps: it
 * starts as the caller's limit and only shrinks, so a later cell can replace an earlier hit only
 * by being closer. The caller's hit is written after the walk, and only on success.
 */
#include "platform/physics/bullet/TerrainRay.hpp"

#include <cmath>

namespace hh {

namespace {

/// Bullet's ray-triangle test (btTriangleRaycastCallback without flags): a hit closer than
/// `fraction` inside the triangle, edges widened by a tolerance scaled to its size; the normal
/// faces the ray's start.
bool triangle(const btVector3& v0, const btVector3& v1, const btVector3& v2, const btVector3& from,
              const btVector3& to, float& fraction, btVector3& normal) {
    btVector3 n = (v1 - v0).cross(v2 - v0);
    const btScalar dist = v0.dot(n);
    btScalar distA = n.dot(from) - dist;
    btScalar distB = n.dot(to) - dist;
    // An end exactly on the plane counts as a miss. A triangle without area has a zero normal and
    // also leaves here, so neither the division nor the later normalize meets a zero.
    if (distA * distB >= btScalar(0)) return false;
    const btScalar t = distA / (distA - distB);
    if (!(t < fraction)) return false;
    // Each edge product is the point's barycentric weight times the squared length of n, so this
    // lets a weight fall to -0.0001 whatever the triangle's size.
    const btScalar tolerance = n.length2() * btScalar(-0.0001);
    btVector3 p;
    p.setInterpolate3(from, to, t);
    btVector3 v0p = v0 - p, v1p = v1 - p;
    if (v0p.cross(v1p).dot(n) < tolerance) return false;
    btVector3 v2p = v2 - p;
    if (v1p.cross(v2p).dot(n) < tolerance) return false;
    if (v2p.cross(v0p).dot(n) < tolerance) return false;
    n.normalize();
    normal = distA <= btScalar(0) ? -n : n;
    fraction = t;
    return true;
}

} // namespace

Result<TerrainRay> TerrainRay::of(const btCollisionObject& terrain) {
    const btCollisionShape* shape = terrain.getCollisionShape();
    if (!shape || shape->getShapeType() != TERRAIN_SHAPE_PROXYTYPE)
        return Result<TerrainRay>::failure("a terrain ray needs a height-field object");
    auto grid = TerrainGrid::of(*static_cast<const btHeightfieldTerrainShape*>(shape));
    if (!grid) return Result<TerrainRay>::failure(grid.error());
    return TerrainRay(terrain, std::move(grid.value()));
}

// Object and shape are kept as plain pointers, so both must outlive the ray.
TerrainRay::TerrainRay(const btCollisionObject& object, TerrainGrid grid)
    : object_(&object), shape_(object.getCollisionShape()), grid_(std::move(grid)) {}

bool TerrainRay::cast(const btVector3& from, const btVector3& to, RayHit& hit) const {
    return cast(from, to, object_->getWorldTransform().inverse(), hit);
}

// `toLocal` must match the object's present transform, which still turns the normal back to world
// space.
bool TerrainRay::cast(const btVector3& from, const btVector3& to, const btTransform& toLocal,
                      RayHit& hit) const {
    const btTransform& xf = object_->getWorldTransform();
    float fraction = hit.fraction;
    btVector3 normal;
    // Fractions along a segment survive the change of frame, so the local result is used on the
    // world ends as it is.
    if (!castLocal(toLocal * from, toLocal * to, fraction, normal)) return false;
    hit.object = object_;
    hit.fraction = fraction;
    hit.point.setInterpolate3(from, to, fraction);
    hit.normal = (xf.getBasis() * normal).safeNormalize();
    hit.childIndex = -1;
    return true;
}

bool TerrainRay::cell(int x, int z, const btVector3& from, const btVector3& to, float& fraction,
                      btVector3& normal) const {
    // The walk may start or run outside the grid; such cells simply hold no hit.
    if (x < 0 || z < 0 || x >= grid_.cellsX() || z >= grid_.cellsZ()) return false;
    const btVector3 a = grid_.vertex(x, z), b = grid_.vertex(x + 1, z);
    const btVector3 c = grid_.vertex(x, z + 1), d = grid_.vertex(x + 1, z + 1);
    bool found;
    // The same triangles, vertex order and order of the two as Bullet's ray test.
    if (grid_.splitsAlongMainDiagonal(x, z)) {
        found = triangle(a, b, d, from, to, fraction, normal);
        // The second triangle is tested even after a hit, since it may be closer.
        found |= triangle(a, d, c, from, to, fraction, normal);
    } else {
        found = triangle(a, c, b, from, to, fraction, normal);
        found |= triangle(b, c, d, from, to, fraction, normal);
    }
    return found;
}

bool TerrainRay::castLocal(const btVector3& from, const btVector3& to, float& fraction,
                           btVector3& normal) const {
    // Nothing to hit above the highest or below the lowest vertex.
    if ((from.y() > grid_.highest() && to.y() > grid_.highest()) ||
        (from.y() < grid_.lowest() && to.y() < grid_.lowest()))
        return false;
    const btVector3 begin = grid_.toGrid(from), end = grid_.toGrid(to);
    const int beginX = floorToInt(begin.x());
    const int beginZ = floorToInt(begin.z());
    if (beginX == floorToInt(end.x()) && beginZ == floorToInt(end.z()))
        return cell(beginX, beginZ, from, to, fraction, normal);

    // Across cells: Bullet's grid walk, step for step and to the end of the ray, so that hits
    // on shared edges go to the same triangle (its edge tolerance lets a later cell win by a
    // hair when the ray runs along a cell border).
    if (begin.distance(end) < btScalar(0.0001)) return false;
    btScalar dirX = end.x() - begin.x(), dirZ = end.z() - begin.z();
    const btScalar flat = btSqrt(dirX * dirX + dirZ * dirZ);
    if (flat < btScalar(0.0001)) {
        dirX = 0;
        dirZ = 0;
    } else {
        dirX /= flat;
        dirZ /= flat;
    }
    const int stepX = dirX > 0 ? 1 : dirX < 0 ? -1 : 0;
    const int stepZ = dirZ > 0 ? 1 : dirZ < 0 ? -1 : 0;
    const float infinite = 9999999;
    // Distance along the flattened ray between two x borders, in cells: a direction of (0.6, 0.8)
    // gives 1.67 for x and 1.25 for z.
    const btScalar deltaX = stepX != 0 ? 1.f / btFabs(dirX) : infinite;
    const btScalar deltaZ = stepZ != 0 ? 1.f / btFabs(dirZ) : infinite;
    btScalar crossX = stepX == 0   ? infinite
                      : stepX == 1 ? (std::ceil(begin.x()) - begin.x()) * deltaX
                                   : (begin.x() - std::floor(begin.x())) * deltaX;
    btScalar crossZ = stepZ == 0   ? infinite
                      : stepZ == 1 ? (std::ceil(begin.z()) - begin.z()) * deltaZ
                                   : (begin.z() - std::floor(begin.z())) * deltaZ;
    int x = beginX, z = beginZ;
    // A start exactly on a border would make a step of no length. Heading down from x = 3, floor
    // gives cell 3 but the ray runs in cell 2.
    if (crossX == 0) {
        crossX += deltaX;
        if (stepX == -1) x -= 1;
    }
    if (crossZ == 0) {
        crossZ += deltaZ;
        if (stepZ == -1) z -= 1;
    }
    bool found = false;
    // From (2.25, 0.5) to (3.45, 2.1) the first crossings are x at 1.25 and z at 0.625, so the
    // cells are (2,0), (2,1), (3,1) and (3,2). The last is left at 2.92, past the length of 2,
    // which ends the walk.
    while (true) {
        const int cellX = x, cellZ = z;
        btScalar param;
        if (crossX < crossZ) {
            x += stepX;
            param = crossX;
            crossX += deltaX;
        } else {
            z += stepZ;
            param = crossZ;
            crossZ += deltaZ;
        }
        found |= cell(cellX, cellZ, from, to, fraction, normal);
        if (param > flat) break;
    }
    return found;
}

} // namespace hh
