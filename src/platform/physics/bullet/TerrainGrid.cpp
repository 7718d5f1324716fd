#include "platform/physics/bullet/TerrainGrid.hpp"

#include <algorithm>

namespace hh {

namespace {

/// Reads the layout Bullet keeps to itself: the grid size, the local origin it centres the
/// grid on and how it splits cells. Pointers to protected members, taken in a derived class,
/// read them from any height field.
struct Layout : btHeightfieldTerrainShape {
    static int sticksX(const btHeightfieldTerrainShape& s) {
        return s.*(&Layout::m_heightStickWidth);
    }
    static int sticksZ(const btHeightfieldTerrainShape& s) {
        return s.*(&Layout::m_heightStickLength);
    }
    static btVector3 origin(const btHeightfieldTerrainShape& s) {
        return s.*(&Layout::m_localOrigin);
    }
    static bool flip(const btHeightfieldTerrainShape& s) { return s.*(&Layout::m_flipQuadEdges); }
    static bool diamond(const btHeightfieldTerrainShape& s) {
        return s.*(&Layout::m_useDiamondSubdivision);
    }
    /// The heights when they are floats, else null.
    static const float* floats(const btHeightfieldTerrainShape& s) {
        return s.*(&Layout::m_heightDataType) == PHY_FLOAT ? s.*(&Layout::m_heightfieldDataFloat)
                                                           : nullptr;
    }
};

} // namespace

Result<TerrainGrid> TerrainGrid::of(const btHeightfieldTerrainShape& shape) {
    if (shape.getUpAxis() != 1)
        return Result<TerrainGrid>::failure("a terrain grid needs a height field with y up");
    TerrainGrid g;
    g.cellsX_ = Layout::sticksX(shape) - 1;
    g.cellsZ_ = Layout::sticksZ(shape) - 1;
    if (g.cellsX_ < 1 || g.cellsZ_ < 1)
        return Result<TerrainGrid>::failure("a terrain grid needs at least one cell");
    g.scaling_ = shape.getLocalScaling();
    g.origin_ = Layout::origin(shape);
    g.flipQuadEdges_ = Layout::flip(shape);
    g.diamond_ = Layout::diamond(shape);
    btVector3 v;
    for (int x = 0; x <= g.cellsX_; ++x) {
        shape.getVertex(x, 0, v);
        g.xs_.push_back(v.x());
    }
    // Float heights are placed as getVertex places them, without a call per vertex.
    const float* floats = Layout::floats(shape);
    g.heights_.reserve(static_cast<std::size_t>(g.cellsX_ + 1) * (g.cellsZ_ + 1));
    for (int z = 0; z <= g.cellsZ_; ++z) {
        shape.getVertex(0, z, v);
        g.zs_.push_back(v.z());
        for (int x = 0; x <= g.cellsX_; ++x) {
            if (floats) {
                btScalar h = floats[static_cast<std::size_t>(z) * (g.cellsX_ + 1) + x];
                g.heights_.push_back((h - g.origin_.y()) * g.scaling_.y());
                continue;
            }
            shape.getVertex(x, z, v);
            g.heights_.push_back(v.y());
        }
    }
    auto [lo, hi] = std::minmax_element(g.heights_.begin(), g.heights_.end());
    g.lowest_ = *lo;
    g.highest_ = *hi;
    return g;
}

} // namespace hh
