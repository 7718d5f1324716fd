/*
 * Cuts a height field into chunks once, in the constructor, and then answers per camera which of
 * them to draw and how finely. The constructor fixes each chunk's sample range, skirt and world
 * bounds; select culls by the bounding sphere, measures the distance to the box and turns it into
 * a level through lodAt. The bounds are not updated afterwards, so changed heights need a new
 * object.
 */
#include "platform/render/frontend/TerrainChunks.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

TerrainChunks::TerrainChunks(const TerrainView& t) : lodDistance_(t.look.lodDistance) {
    const int n = t.resolution;
    if (!t.heights || n < 2 || t.heights->size() != static_cast<std::size_t>(n) * n) return;
    const int cells = n - 1;
    const int chunkCells = std::min(kChunkCells, cells);
    // Rounded up, so a remainder gets a shorter chunk of its own: 100 cells make (100 + 31) / 32 =
    // 4 chunks a side, the last 4 cells wide.
    perSide_ = (cells + chunkCells - 1) / chunkCells;
    // Counts the steps 1, 2, 4 and so on that fit in a chunk: 32 cells give 6 levels, the last
    // with a step of 32.
    while ((1 << levels_) <= chunkCells)
        ++levels_;
    const float cellX = t.size.x / cells, cellZ = t.size.z / cells;
    chunks_.reserve(static_cast<std::size_t>(perSide_) * perSide_);
    for (int cz = 0; cz < perSide_; ++cz)
        for (int cx = 0; cx < perSide_; ++cx) {
            TerrainChunk c;
            c.firstX = cx * chunkCells;
            c.firstZ = cz * chunkCells;
            c.cellsX = std::min(chunkCells, cells - c.firstX);
            c.cellsZ = std::min(chunkCells, cells - c.firstZ);
            c.lowest = c.highest = (*t.heights)[static_cast<std::size_t>(c.firstZ) * n + c.firstX];
            // The end is included, so neighbouring chunks share their border samples.
            for (int z = c.firstZ; z <= c.firstZ + c.cellsZ; ++z)
                for (int x = c.firstX; x <= c.firstX + c.cellsX; ++x) {
                    const float h = (*t.heights)[static_cast<std::size_t>(z) * n + x];
                    c.lowest = std::min(c.lowest, h);
                    c.highest = std::max(c.highest, h);
                }
            // Along a shared edge both sides interpolate between the edge's own samples, so
            // their lines differ by at most the edge's height range: hanging that far (and a
            // little) closes any gap to a neighbour drawn at another level of detail.
            c.skirt = c.highest - c.lowest + 0.25f;
            const float x0 = c.firstX * cellX, x1 = (c.firstX + c.cellsX) * cellX;
            const float z0 = c.firstZ * cellZ, z1 = (c.firstZ + c.cellsZ) * cellZ;
            const float y0 = c.lowest - c.skirt, y1 = c.highest;
            bool first = true;
            // A rotated chunk is not aligned with the world axes, so all eight corners are turned
            // and the world box is grown around them.
            for (float x : {x0, x1})
                for (float y : {y0, y1})
                    for (float z : {z0, z1}) {
                        const Vector3 p = t.origin + t.rotation * Vector3{x, y, z};
                        if (first) c.boundsMin = c.boundsMax = p;
                        first = false;
                        c.boundsMin = {std::min(c.boundsMin.x, p.x), std::min(c.boundsMin.y, p.y),
                                       std::min(c.boundsMin.z, p.z)};
                        c.boundsMax = {std::max(c.boundsMax.x, p.x), std::max(c.boundsMax.y, p.y),
                                       std::max(c.boundsMax.z, p.z)};
                    }
            c.center = (c.boundsMin + c.boundsMax) * 0.5f;
            c.radius = (c.boundsMax - c.boundsMin).length() * 0.5f;
            chunks_.push_back(c);
        }
}

int TerrainChunks::lodAt(float distance) const {
    // Written as a negation so that a NaN distance also gets level 0. A lodDistance of 0 or less
    // means full detail everywhere and is never divided by.
    if (!(distance > lodDistance_) || lodDistance_ <= 0) return 0;
    // With a lodDistance of 100, 150 m gives level 1 and 250 m gives 1 + floor(1.32) = 2.
    const int lod = 1 + static_cast<int>(std::floor(std::log2(distance / lodDistance_)));
    return std::clamp(lod, 0, levels_ - 1);
}

float TerrainChunks::distanceTo(const TerrainChunk& c, Vector3 p) const {
    const Vector3 nearest{std::clamp(p.x, c.boundsMin.x, c.boundsMax.x),
                          std::clamp(p.y, c.boundsMin.y, c.boundsMax.y),
                          std::clamp(p.z, c.boundsMin.z, c.boundsMax.z)};
    return (p - nearest).length();
}

// Replaces what `out` held. The shared scratch_ means one object must not run two selects at once.
void TerrainChunks::select(const Frustum& frustum, Vector3 eye,
                           std::vector<TerrainChunkDraw>& out) const {
    out.clear();
    std::vector<std::pair<float, TerrainChunkDraw>>& found = scratch_;
    found.clear();
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        const TerrainChunk& c = chunks_[i];
        if (!frustum.intersectsSphere(c.center, c.radius)) continue;
        const float d = distanceTo(c, eye);
        found.push_back({d, {static_cast<int>(i), lodAt(d)}});
    }
    // Nearest first: the ground in front hides what is behind it from the depth test.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    out.reserve(found.size());
    for (const auto& f : found)
        out.push_back(f.second);
}

} // namespace hh
