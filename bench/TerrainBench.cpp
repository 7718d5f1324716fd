// The terrain pass: choosing the chunks to draw for the test course, drawing them, and what
// the first frame over a large terrain uploads (time and GPU memory) against uploading the
// whole grid at full detail.
#include "app/registerAllComponents.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/frontend/TerrainChunks.hpp"
#include "platform/render/frontend/TerrainMesh.hpp"
#include "platform/render/gl/GlMesh.hpp"
#include "platform/render/gl/GlRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

namespace hh {
namespace {

constexpr int kWidth = 640, kHeight = 360;

/// A camera placed in a scene of its own, for its matrices.
struct Eye {
    Eye(Vector3 position, float yawDegrees, float pitchDegrees) {
        EngineConfig config;
        config.assetsDir = HILLHAUL_ASSETS_DIR;
        engine = std::make_unique<Engine>(std::move(config), registerAllComponents());
        camera = &engine->scene().createObject("cam").addComponent<Camera>();
        camera->aspect = static_cast<float>(kWidth) / kHeight;
        camera->farClip = 1000;
        camera->transform().setPosition(position);
        camera->transform().setRotation(Quaternion::angleAxis(yawDegrees, Vector3::up()) *
                                        Quaternion::angleAxis(pitchDegrees, Vector3::right()));
    }
    Frustum frustum() const {
        return Frustum::fromMatrix(camera->projectionMatrix() * camera->viewMatrix());
    }
    RenderView view() const {
        RenderView v;
        v.list.view = camera->viewMatrix();
        v.list.projection = camera->projectionMatrix();
        v.eye = camera->transform().position();
        return v;
    }
    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
};

/// The test course's ground, as its scene lays it out.
struct TestCourse {
    TestCourse() {
        std::ifstream in(std::string(HILLHAUL_ASSETS_DIR) + "/terrain/TestCourse.f32",
                         std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        heights.resize(bytes.size() / sizeof(float));
        std::memcpy(heights.data(), bytes.data(), heights.size() * sizeof(float));
        for (float& h : heights)
            h *= 40;
        view.key = this;
        view.origin = {-240, 0, -240};
        view.size = {480, 40, 480};
        view.resolution = 241;
        view.heights = &heights;
        const std::string textures = std::string(HILLHAUL_ASSETS_DIR) + "/textures/terrain/";
        view.look.splatMap = std::string(HILLHAUL_ASSETS_DIR) + "/terrain/TestCourse_splat.png";
        view.look.layers = {textures + "grass.png", textures + "dirt.png", textures + "rock.png",
                            textures + "mud.png"};
    }
    std::vector<float> heights;
    TerrainView view;
};

/// The start of the road, looking along it and a little down, as the follow camera does.
Eye courseStart() {
    return Eye({-170, 9, -222}, 0, 12);
}

/// A square terrain of `resolution` samples a metre apart, rolling hills up to 30 m.
const TerrainView& largeTerrain(int resolution) {
    static std::map<int, std::pair<std::vector<float>, TerrainView>> made;
    auto& [heights, view] = made[resolution];
    if (heights.empty()) {
        heights.resize(static_cast<std::size_t>(resolution) * resolution);
        for (int z = 0; z < resolution; ++z)
            for (int x = 0; x < resolution; ++x)
                heights[static_cast<std::size_t>(z) * resolution + x] =
                    15 + 10 * std::sin(x * 0.013f) * std::cos(z * 0.011f) +
                    5 * std::sin((x + z) * 0.031f);
        view.key = &heights;
        view.size = {static_cast<float>(resolution - 1), 40, static_cast<float>(resolution - 1)};
        view.resolution = resolution;
        view.heights = &heights;
        const std::string textures = std::string(HILLHAUL_ASSETS_DIR) + "/textures/terrain/";
        view.look.layers = {textures + "grass.png", textures + "dirt.png", textures + "rock.png",
                            textures + "mud.png"};
    }
    return view;
}

std::unique_ptr<GlRenderer> openRenderer(benchmark::State& state) {
    auto opened =
        GlRenderer::open({kWidth, kHeight, false, std::string(HILLHAUL_ASSETS_DIR) + "/shaders"});
    if (!opened) state.SkipWithError(opened.error().c_str());
    return opened ? std::move(opened.value()) : nullptr;
}

void TerrainSelectTestCourse(benchmark::State& state) {
    const TestCourse course;
    const TerrainChunks chunks(course.view);
    const Eye eye = courseStart();
    const Frustum frustum = eye.frustum();
    std::vector<TerrainChunkDraw> drawn;
    for (auto _ : state) {
        chunks.select(frustum, eye.camera->transform().position(), drawn);
        benchmark::DoNotOptimize(drawn.data());
    }
    state.counters["chunks"] = static_cast<double>(chunks.chunks().size());
    state.counters["drawn"] = static_cast<double>(drawn.size());
}
BENCHMARK(TerrainSelectTestCourse);

/// A frame of the test course's ground once everything in view is uploaded: selection, draw
/// calls and the driver's work (read back, so that the frame is finished).
void TerrainDrawTestCourse(benchmark::State& state) {
    auto renderer = openRenderer(state);
    if (!renderer) return;
    const TestCourse course;
    const Eye eye = courseStart();
    RenderFrame frame;
    frame.views.push_back(eye.view());
    frame.terrains.push_back(course.view);
    renderer->present(frame);
    for (auto _ : state) {
        renderer->present(frame);
        benchmark::DoNotOptimize(renderer->pixels());
    }
    const GlTerrain::Stats& s = renderer->terrain().stats();
    state.counters["drawn"] = s.chunksDrawn;
    state.counters["MiB"] = static_cast<double>(s.bytes) / (1 << 20);
}
BENCHMARK(TerrainDrawTestCourse)->Unit(benchmark::kMillisecond);

/// The first frame over a large terrain from 2 m above its middle, looking along +x: what
/// is in view is built and uploaded at its level of detail.
void TerrainFirstFrame(benchmark::State& state) {
    auto renderer = openRenderer(state);
    if (!renderer) return;
    const TerrainView& terrain = largeTerrain(static_cast<int>(state.range(0)));
    const float middle = terrain.size.x / 2;
    const Eye eye({middle, (*terrain.heights)[terrain.heights->size() / 2] + 2, middle}, 90, 5);
    RenderFrame frame;
    frame.views.push_back(eye.view());
    frame.terrains.push_back(terrain);
    for (auto _ : state) {
        renderer->terrain().clear();
        renderer->present(frame);
        benchmark::DoNotOptimize(renderer->pixels());
    }
    const GlTerrain::Stats& s = renderer->terrain().stats();
    const TerrainChunks chunks(terrain);
    std::size_t full = 0;
    for (const TerrainChunk& c : chunks.chunks())
        full += terrainChunkBytes(c, 0);
    state.counters["drawn"] = s.chunksDrawn;
    state.counters["chunks"] = static_cast<double>(chunks.chunks().size());
    state.counters["MiB"] = static_cast<double>(s.bytes) / (1 << 20);
    state.counters["fullDetailMiB"] = static_cast<double>(full) / (1 << 20);
}
BENCHMARK(TerrainFirstFrame)->Arg(1025)->Arg(4097)->Unit(benchmark::kMillisecond);

/// Building and uploading every chunk of a terrain at full detail, for comparison.
void TerrainUploadAllAtFullDetail(benchmark::State& state) {
    auto renderer = openRenderer(state);
    if (!renderer) return;
    const TerrainView& terrain = largeTerrain(static_cast<int>(state.range(0)));
    const TerrainChunks chunks(terrain);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<GlMesh>> meshes;
        bytes = 0;
        for (const TerrainChunk& c : chunks.chunks()) {
            meshes.push_back(GlMesh::upload(terrainChunkMesh(terrain, c, 0)));
            bytes += terrainChunkBytes(c, 0);
        }
        benchmark::DoNotOptimize(renderer->pixels());
    }
    state.counters["MiB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(TerrainUploadAllAtFullDetail)->Arg(1025)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
