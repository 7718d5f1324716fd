/*
 * Keeps GPU meshes, aprons and ground textures for the terrains it is handed and draws them with
 * the caller's program. For each terrain, draw finds the cached entry, has its chunks selected
 * against the frustum and eye, binds five textures, then draws the selected pieces and the apron,
 * uploading what is not there yet. The frame counter ties the steps together: piece stamps what it
 * draws, and keepWithinBudget, run once after the loop, spares that stamp when it evicts. The mesh
 * totals in stats_ must change together with the piece maps, because eviction is decided from
 * them.
 */
#include "platform/render/gl/GlTerrain.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/frontend/Frustum.hpp"
#include "platform/render/frontend/TerrainApron.hpp"
#include "platform/render/frontend/TerrainMesh.hpp"
#include "platform/render/gl/GlLighting.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hh {

// The totals are zeroed together with the pieces they count. The plain colours, the shared magenta
// texture, the budget and the frame counter survive.
void GlTerrain::clear() {
    terrains_.clear();
    textures_.clear();
    stats_ = {};
}

GlTerrain::Terrain& GlTerrain::terrainFor(const TerrainView& view) {
    // An unknown key gets an empty entry, whose null chunks send it through the same rebuild as
    // stale heights. Heights are compared by address, not by content.
    Terrain& t = terrains_[view.key];
    // Heights replaced (a collider rebuilt with others) make the cached chunks stale.
    if (!t.chunks || t.heights != view.heights || t.resolution != view.resolution) {
        // The pieces' bytes leave the total before the map is emptied; otherwise the budget would
        // go on counting meshes that are gone.
        for (const auto& [key, p] : t.pieces)
            stats_.bytes -= p.bytes;
        stats_.meshes -= t.pieces.size();
        t.pieces.clear();
        t.apron.reset();
        t.heights = view.heights;
        t.resolution = view.resolution;
        t.chunks = std::make_unique<TerrainChunks>(view);
    }
    return t;
}

const GlMesh& GlTerrain::piece(const TerrainView& view, Terrain& terrain, TerrainChunkDraw draw) {
    // A pair not seen before yields a piece with a null mesh, which marks it for upload. The same
    // chunk at two levels of detail is two pieces, each with its own bytes and age.
    Piece& p = terrain.pieces[{draw.chunk, draw.lod}];
    if (!p.mesh) {
        const TerrainChunk& chunk = terrain.chunks->chunks()[static_cast<std::size_t>(draw.chunk)];
        p.mesh = GlMesh::upload(terrainChunkMesh(view, chunk, draw.lod));
        p.bytes = terrainChunkBytes(chunk, draw.lod);
        stats_.bytes += p.bytes;
        ++stats_.meshes;
        ++stats_.meshesUploaded;
    }
    // Stamped on cached pieces too, so this frame's eviction passes over them.
    p.lastDrawn = frame_;
    return *p.mesh;
}

const GlTexture& GlTerrain::plain(std::size_t layer) {
    // A layer without a texture is its ground's plain colour: grass, dirt, rock, mud.
    constexpr std::uint8_t kColours[4][4] = {
        {74, 122, 52, 255}, {118, 92, 64, 255}, {126, 122, 116, 255}, {82, 66, 52, 255}};
    // The slot is filled on first use and kept; layer must be below 4, the size of both arrays.
    auto& slot = plain_[layer];
    if (!slot) {
        const std::uint8_t* c = kColours[layer];
        slot = GlTexture::fromPixels(1, 1, {c[0], c[1], c[2], c[3]}, false, true);
    }
    return *slot;
}

const GlTexture& GlTerrain::texture(const std::filesystem::path& file, bool repeat) {
    if (!magenta_) magenta_ = GlTexture::magenta();
    if (file.empty()) return *magenta_;
    // Failures are cached as well: a file that cannot be loaded gets its own magenta texture, so
    // it is neither read nor logged again until clear.
    auto& slot = textures_[file.string()];
    if (!slot) {
        auto loaded = GlTexture::fromFile(file, true, repeat);
        if (!loaded) {
            logLine("Renderer: terrain texture: " + loaded.error() + "; drawn magenta");
            slot = GlTexture::magenta();
        } else {
            slot = std::move(loaded.value());
            // The ground reads each layer at two scales and mixes them, which hides the step
            // between mipmap levels: the nearer level alone halves the cost of each read.
            if (repeat) {
                // glTexParameteri acts on the texture bound to the active unit, hence the bind
                // first. This replaces the trilinear filter that fromPixels set.
                slot->bind(0);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            }
        }
    }
    return *slot;
}

void GlTerrain::keepWithinBudget() {
    if (stats_.bytes <= budget_) return;
    // Least recently drawn first; what this frame drew stays.
    std::vector<std::pair<std::uint64_t, std::pair<Terrain*, std::pair<int, int>>>> order;
    for (auto& [key, t] : terrains_)
        for (auto& [id, p] : t.pieces)
            if (p.lastDrawn != frame_) order.push_back({p.lastDrawn, {&t, id}});
    // Oldest stamp first. With a 48 MiB budget, 50 MiB held and undrawn pieces of 1 MiB each, the
    // two oldest go and the loop stops at exactly 48. If this frame's pieces alone exceed the
    // budget, the total stays above it.
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [when, where] : order) {
        if (stats_.bytes <= budget_) break;
        // The whole map entry is erased, not just its mesh, so a map's size stays its mesh count,
        // which terrainFor subtracts.
        auto found = where.first->pieces.find(where.second);
        stats_.bytes -= found->second.bytes;
        --stats_.meshes;
        where.first->pieces.erase(found);
    }
}

void GlTerrain::draw(const std::vector<TerrainView>& terrains, const GlView& view,
                     const LightingView& lighting, GlProgram& program) {
    // Raised before any piece is stamped, so the first frame is 1 and differs from a new piece's
    // 0.
    ++frame_;
    stats_.chunksDrawn = 0;
    stats_.meshesUploaded = 0;
    if (terrains.empty()) return;
    const Frustum frustum = Frustum::fromMatrix(view.viewProjection);
    glUseProgram(program.id());
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE,
                       view.viewProjection.m.data());
    applyLighting(program, lighting, view);
    constexpr const char* kSamplers[] = {"uSplat", "uGrass", "uDirt", "uRock", "uMud"};
    for (int unit = 0; unit < 5; ++unit)
        glUniform1i(program.uniform(kSamplers[unit]), unit);
    for (const TerrainView& t : terrains) {
        Terrain& terrain = terrainFor(t);
        terrain.chunks->select(frustum, view.eye, selected_);
        // Skips only a terrain that has no chunks at all. One whose chunks are all out of view
        // still goes on, as its apron may be visible.
        if (selected_.empty() && terrain.chunks->chunks().empty()) continue;
        // Loaded first, bound after: loading binds on whichever unit is active.
        const bool painted = !t.look.splatMap.empty();
        const GlTexture* bound[5] = {painted ? &texture(t.look.splatMap, false) : nullptr};
        for (std::size_t layer = 0; layer < 4; ++layer)
            bound[layer + 1] =
                t.look.layers[layer].empty() ? &plain(layer) : &texture(t.look.layers[layer], true);
        for (int unit = 0; unit < 5; ++unit)
            if (bound[unit]) bound[unit]->bind(unit);
        // The rock limits are cosines of the slope 4 degrees either side of rockSlope, steeper one
        // first, so the smaller value leads. A rockSlope of 40 gives cos 44° = 0.719 and cos 36° =
        // 0.809. The min and max keep both angles within 0 to 90.
        const float toRadians = std::numbers::pi_v<float> / 180;
        const float rock = std::clamp(t.look.rockSlope, 0.0f, 90.0f);
        glUniform1f(program.uniform("uHasSplat"), painted ? 1.0f : 0.0f);
        glUniform1f(program.uniform("uTiling"), std::max(t.look.tiling, 0.01f));
        glUniform2f(program.uniform("uRockCos"), std::cos(std::min(rock + 4, 90.0f) * toRadians),
                    std::cos(std::max(rock - 4, 0.0f) * toRadians));
        for (const TerrainChunkDraw& d : selected_) {
            piece(t, terrain, d).draw();
            ++stats_.chunksDrawn;
        }
        // The apron last: it lies around and under the chunks' edges, so most of it that
        // they cover fails the depth test unshaded.
        if (!terrain.apron) terrain.apron = GlMesh::upload(TerrainApron::mesh(t));
        // The apron is outside the mesh totals and the budget; it stays until the heights change
        // or clear runs.
        if (terrain.apron) terrain.apron->draw();
    }
    // Binding the layers left unit 4 active; code that binds without choosing a unit would
    // otherwise land there.
    glActiveTexture(GL_TEXTURE0);
    keepWithinBudget();
}

} // namespace hh
