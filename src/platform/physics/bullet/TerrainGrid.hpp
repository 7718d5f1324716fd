#pragma once

#include "platform/core/Result.hpp"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <vector>

namespace hh {

/// floor(x) as an int, for x well inside int's range: what static_cast<int>(std::floor(x))
/// gives, without the library call std::floor is on targets without a rounding instruction.
inline int floorToInt(float x) {
    const int i = static_cast<int>(x);
    return x < static_cast<float>(i) ? i - 1 : i;
}
/// ceil(x) as an int, likewise.
inline int ceilToInt(float x) {
    const int i = static_cast<int>(x);
    return x > static_cast<float>(i) ? i + 1 : i;
}

/// The vertices of a height field (y up) exactly as Bullet places them in the shape's frame,
/// and how it splits each cell into two triangles for ray tests. A copy: build it again when
/// the shape changes.
class TerrainGrid {
public:
    /// For a height field with y up; fails for another up axis.
    [[nodiscard]] static Result<TerrainGrid> of(const btHeightfieldTerrainShape& shape);

    int cellsX() const { return cellsX_; }
    int cellsZ() const { return cellsZ_; }
    /// Vertex (x, z) in the shape's frame, as btHeightfieldTerrainShape::getVertex gives it.
    btVector3 vertex(int x, int z) const {
        return btVector3(xs_[x], heights_[static_cast<std::size_t>(z) * (cellsX_ + 1) + x], zs_[z]);
    }
    /// Whether cell (x, z) is split along its (x, z)–(x+1, z+1) diagonal in Bullet's ray
    /// test (else along (x+1, z)–(x, z+1)).
    bool splitsAlongMainDiagonal(int x, int z) const {
        return flipQuadEdges_ || (diamond_ && ((x + z) & 1) > 0);
    }
    /// Grid coordinates (cells, fractional) of a point in the shape's frame: x and z.
    btVector3 toGrid(const btVector3& local) const { return local / scaling_ + origin_; }
    float lowest() const { return lowest_; }
    float highest() const { return highest_; }

private:
    int cellsX_ = 0, cellsZ_ = 0;
    std::vector<float> xs_, zs_, heights_;
    btVector3 scaling_{1, 1, 1}, origin_{0, 0, 0};
    bool flipQuadEdges_ = false, diamond_ = false;
    float lowest_ = 0, highest_ = 0;
};

} // namespace hh
