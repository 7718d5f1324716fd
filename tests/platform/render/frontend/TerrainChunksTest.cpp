// Terrain chunks against the physics terrain: the same heights and triangles at full
// detail, culling by the camera's view volume and far clip, detail by distance.
#include "platform/render/frontend/TerrainChunks.hpp"

#include "app/TerrainViews.hpp"
#include "platform/physics/LineCast.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/frontend/TerrainMesh.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

namespace hh {
namespace {

using test::TestWorld;

/// A world holding one terrain of random heights (0..6 m, rough at every cell), its corner
/// off the origin and its cells not square, with a camera to aim.
class TerrainChunksTest : public ::testing::Test {
protected:
    static constexpr int kResolution = 81; // 80 cells: two whole chunks and a short one
    void SetUp() override {
        world.load(R"({"objects": [{"id": "cam", "name": "Cam",
            "components": [{"type": "Camera", "fields": {"aspect": 1.5, "farClip": 1000}}]}]})");
        SceneObject& o = world.scene().createObject("Terrain");
        o.setActive(false);
        o.transform().setPosition({-37.5f, 2.25f, 12});
        auto& t = o.addComponent<TerrainCollider>();
        t.size = {160, 1, 120};
        std::mt19937 random(7);
        std::uniform_real_distribution<float> height(0, 6);
        std::vector<float> h(static_cast<std::size_t>(kResolution) * kResolution);
        for (float& v : h)
            v = height(random);
        t.setHeights(kResolution, std::move(h));
        o.setActive(true);
        world.step(1);
        collider = &t;
        RenderFrame frame;
        addTerrainViews(world.scene(), frame);
        ASSERT_EQ(frame.terrains.size(), 1u);
        view = frame.terrains.front();
    }

    Camera& camera() { return *world.scene().find("Cam")->component<Camera>(); }
    Frustum frustum() {
        return Frustum::fromMatrix(camera().projectionMatrix() * camera().viewMatrix());
    }

    TestWorld world;
    TerrainCollider* collider = nullptr;
    TerrainView view;
};

/// Height of a mesh's upward-facing triangles straight below or above (x, z), if any covers it.
std::optional<float> surfaceAt(const MeshData& mesh, float x, float z) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                      c = mesh.positions[mesh.indices[i + 2]];
        const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(area) < 1e-6f) continue; // skirts stand on edge
        const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / area;
        const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / area;
        if (u < -1e-5f || v < -1e-5f || u + v > 1 + 1e-5f) continue;
        return a.y + u * (b.y - a.y) + v * (c.y - a.y);
    }
    return std::nullopt;
}

TEST_F(TerrainChunksTest, AtFullDetailTheVerticesAndTrianglesAreThePhysicsTerrains) {
    const TerrainChunks chunks(view);
    ASSERT_EQ(chunks.chunksPerSide(), 3);
    std::mt19937 random(11);
    for (const TerrainChunk& chunk : chunks.chunks()) {
        const MeshData mesh = terrainChunkMesh(view, chunk, 0);
        const std::size_t surface = static_cast<std::size_t>(chunk.cellsX + 1) * (chunk.cellsZ + 1);
        ASSERT_GT(mesh.positions.size(), surface);
        for (std::size_t i = 0; i < surface; ++i) {
            const Vector3 p = mesh.positions[i];
            ASSERT_NEAR(p.y, collider->heightAt(p), 1e-4f) << "vertex " << i;
            ASSERT_GT(mesh.normals[i].y, 0);
        }
        // Inside the cells: the physics' own answer, a line cast straight down, meets the
        // drawn triangles (drawn with the other diagonal, points off it would miss by up
        // to metres on this ground).
        std::uniform_real_distribution<float> along(0, 1);
        const Vector3 lo = chunk.boundsMin, hi = chunk.boundsMax;
        for (int k = 0; k < 60; ++k) {
            const float x = lo.x + (hi.x - lo.x) * along(random);
            const float z = lo.z + (hi.z - lo.z) * along(random);
            LineHit hit;
            ASSERT_TRUE(lineCast(world.scene(), {x, 50, z}, {x, -50, z}, &hit));
            const std::optional<float> drawn = surfaceAt(mesh, x, z);
            ASSERT_TRUE(drawn) << x << ", " << z;
            EXPECT_NEAR(*drawn, hit.point.y, 2e-3f) << x << ", " << z;
        }
    }
}

TEST_F(TerrainChunksTest, ChunksBehindTheCameraOrPastItsFarClipAreNotDrawn) {
    const TerrainChunks chunks(view);
    // Over the middle of the terrain, looking level along +x.
    const Vector3 eye{view.origin.x + 80, 30, view.origin.z + 60};
    camera().transform().setPosition(eye);
    camera().transform().setRotation(Quaternion::angleAxis(90, Vector3::up()));
    std::vector<TerrainChunkDraw> drawn;
    chunks.select(frustum(), eye, drawn);
    ASSERT_FALSE(drawn.empty());
    EXPECT_LT(drawn.size(), chunks.chunks().size());
    for (const TerrainChunkDraw& d : drawn)
        EXPECT_GT(chunks.chunks()[static_cast<std::size_t>(d.chunk)].boundsMax.x, eye.x)
            << "chunk " << d.chunk << " lies behind the camera";
    // Turned around, the chunks ahead of it before are all gone.
    camera().transform().setRotation(Quaternion::angleAxis(-90, Vector3::up()));
    std::vector<TerrainChunkDraw> back;
    chunks.select(frustum(), eye, back);
    for (const TerrainChunkDraw& d : back)
        EXPECT_LT(chunks.chunks()[static_cast<std::size_t>(d.chunk)].boundsMin.x, eye.x);
    // With a far clip of 20 m the chunks starting 48 m ahead are gone too.
    camera().transform().setRotation(Quaternion::angleAxis(90, Vector3::up()));
    camera().farClip = 20;
    std::vector<TerrainChunkDraw> near;
    chunks.select(frustum(), eye, near);
    ASSERT_FALSE(near.empty());
    EXPECT_LT(near.size(), drawn.size());
    for (const TerrainChunkDraw& d : near)
        EXPECT_LT(chunks.chunks()[static_cast<std::size_t>(d.chunk)].boundsMin.x, eye.x + 20);
}

TEST_F(TerrainChunksTest, DetailHalvesEachTimeTheDistanceDoublesAndTheCoarsestKeepsTheCorners) {
    view.look.lodDistance = 50;
    const TerrainChunks chunks(view);
    ASSERT_EQ(chunks.levels(), 6); // steps of 1, 2, 4, 8, 16 and 32 samples
    const struct {
        float distance;
        int lod;
    } cases[] = {{0, 0}, {50, 0}, {51, 1}, {99, 1}, {100, 2}, {399, 3}, {1e6f, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(chunks.lodAt(c.distance), c.lod) << c.distance;
    for (const TerrainChunk& chunk : chunks.chunks()) {
        for (int lod = 0; lod < chunks.levels(); ++lod) {
            const MeshData mesh = terrainChunkMesh(view, chunk, lod);
            ASSERT_EQ(mesh.positions.size() * 32 + mesh.indices.size() * 4,
                      terrainChunkBytes(chunk, lod));
            // Every level reaches the chunk's far corner exactly, short chunks included.
            const Vector3 corner = view.origin + Vector3{(chunk.firstX + chunk.cellsX) * 2.0f, 0,
                                                         (chunk.firstZ + chunk.cellsZ) * 1.5f};
            EXPECT_TRUE(std::any_of(mesh.positions.begin(), mesh.positions.end(),
                                    [&](Vector3 p) {
                                        return std::abs(p.x - corner.x) < 1e-3f &&
                                               std::abs(p.z - corner.z) < 1e-3f &&
                                               std::abs(p.y - collider->heightAt(p)) < 1e-3f;
                                    }))
                << "chunk at " << chunk.firstX << ", " << chunk.firstZ << " level " << lod;
        }
        // The coarsest level is the chunk's four corners and its skirts.
        const MeshData coarsest = terrainChunkMesh(view, chunk, chunks.levels() - 1);
        EXPECT_EQ(coarsest.positions.size(), 4u + 8u);
    }
}

} // namespace
} // namespace hh
