// Drawing with the OpenGL renderer on the machine's GL driver (Mesa's llvmpipe where there is
// no GPU), offscreen at 1280x720: a frame of the test course driven by the autopilot, split
// into the game's logic and the drawing; the startup to the first frame of the main menu; a
// level load to its first frame; many boxes in view; and the screenshot written as a PNG.
// Frame figures are medians and 95th percentiles over the iterations, in milliseconds.
#include "app/AutoDriver.hpp"
#include "app/TerrainViews.hpp"
#include "app/registerAllComponents.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/headless/RunStats.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/render/gl/GlRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "progress/ProgressKeys.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hh {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::unique_ptr<GlRenderer> openRenderer() {
    auto opened = GlRenderer::open(
        {kWidth, kHeight, false, std::filesystem::path(HILLHAUL_ASSETS_DIR) / "shaders"});
    if (!opened) {
        std::fprintf(stderr, "RenderBench: %s\n", opened.error().c_str());
        std::abort();
    }
    opened.value()->setTimed(true); // a frame's drawing time includes the driver's work
    return std::move(opened.value());
}

/// An engine on the headless twins that draws every frame with the GL renderer (the terrains
/// too, as the program adds them), optionally driven by the autopilot.
struct DrawnEngine {
    GlRenderer* renderer = nullptr; ///< owned by the engine
    AutoDriver* driver = nullptr;   ///< owned by the engine
    std::unique_ptr<Engine> engine;

    explicit DrawnEngine(bool autopilot) {
        Log::instance().setSink([](std::string_view) {}); // the game's lines are not the figures
        EngineConfig config;
        config.assetsDir = HILLHAUL_ASSETS_DIR;
        if (autopilot) {
            auto made = std::make_unique<AutoDriver>();
            driver = made.get();
            config.input = std::move(made);
        }
        auto opened = openRenderer();
        renderer = opened.get();
        config.renderer = std::move(opened);
        config.addToRenderFrame = addTerrainViews;
        engine = std::make_unique<Engine>(std::move(config), registerAllComponents());
        engine->screen().width = kWidth;
        engine->screen().height = kHeight;
        if (driver) driver->attach(*engine);
    }

    void load(const char* scene) {
        if (!engine->loadSceneNow(scene).ok()) std::abort();
    }
};

/// Per-frame figures as counters: medians and 95th percentiles of the frame, its logic and
/// its drawing, and what the last frame drew.
void frameCounters(benchmark::State& state, const std::vector<double>& frames,
                   const std::vector<double>& drawing, const GlRenderer::Stats& last) {
    std::vector<double> logic(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        logic[i] = std::max(0.0, frames[i] - drawing[i]);
    state.counters["frame_ms"] = percentile(frames, 0.5) * 1e3;
    state.counters["frame_p95"] = percentile(frames, 0.95) * 1e3;
    state.counters["logic_ms"] = percentile(logic, 0.5) * 1e3;
    state.counters["logic_p95"] = percentile(logic, 0.95) * 1e3;
    state.counters["draw_ms"] = percentile(drawing, 0.5) * 1e3;
    state.counters["draw_p95"] = percentile(drawing, 0.95) * 1e3;
    state.counters["draw_calls"] = static_cast<double>(last.drawCalls);
    state.counters["triangles"] = static_cast<double>(last.triangles);
}

/// The test course with the first truck, driven by the autopilot: the first 4 s (the
/// objective panel shown and closed, the truck under way) undrawn but for their last
/// frame, then one frame an iteration, each drawn and finished.
void BM_CourseFrameDrawn(benchmark::State& state) {
    std::unique_ptr<DrawnEngine> run;
    const auto start = [&] {
        run.reset();
        run = std::make_unique<DrawnEngine>(true);
        (void)run->engine->prefs().writeInt(keys::kLoaded, keys::kYes); // no reload
        run->load("TestCourse");
        run->renderer->setDrawing(false);
        run->engine->step(239);
        run->renderer->setDrawing(true);
        run->engine->step(1);
    };
    start();
    std::vector<double> frames, drawing;
    for (auto _ : state) {
        const Clock::time_point t = Clock::now();
        run->engine->runFrame(kFrame);
        frames.push_back(since(t));
        drawing.push_back(run->renderer->stats().presentSeconds);
        if (run->driver->done()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
    frameCounters(state, frames, drawing, run->renderer->stats());
}
BENCHMARK(BM_CourseFrameDrawn)->Iterations(300)->Unit(benchmark::kMillisecond);

/// A new GL context, the main menu loaded and its first frame drawn, as the program starts
/// (after the first iteration the driver's libraries are loaded already).
void BM_MenuStartup(benchmark::State& state) {
    double context = 0, scene = 0, first = 0;
    for (auto _ : state) {
        Clock::time_point t = Clock::now();
        auto run = std::make_unique<DrawnEngine>(false);
        context += since(t);
        t = Clock::now();
        run->load("MainMenu");
        scene += since(t);
        t = Clock::now();
        run->engine->runFrame(kFrame);
        first += since(t);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["context_ms"] = context / n * 1e3;
    state.counters["scene_ms"] = scene / n * 1e3;
    state.counters["first_frame_ms"] = first / n * 1e3;
}
BENCHMARK(BM_MenuStartup)->Iterations(5)->Unit(benchmark::kMillisecond);

/// From the main menu, a level loaded and its first frame drawn, as the garage's play button
/// does it; then the chase camera's reload of the level, drawn (reloaded_ms, off the clock).
void BM_LevelLoad(benchmark::State& state, const char* level) {
    DrawnEngine run(false);
    double reloaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run.load("MainMenu");
        run.engine->step(1);
        (void)run.engine->prefs().writeInt(keys::kLoaded, 0); // the reload happens
        state.ResumeTiming();
        run.load(level);
        run.engine->runFrame(kFrame);
        state.PauseTiming();
        const Clock::time_point t = Clock::now();
        run.engine->runFrame(kFrame);
        reloaded += since(t);
        state.ResumeTiming();
    }
    state.counters["reloaded_ms"] = reloaded / static_cast<double>(state.iterations()) * 1e3;
    state.counters["draw_calls"] = static_cast<double>(run.renderer->stats().drawCalls);
}
BENCHMARK_CAPTURE(BM_LevelLoad, Level1, "Level1")->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelLoad, TestCourse, "TestCourse")
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

/// `count` boxes on a grid ahead of the camera, all in view, in four materials of the standard
/// shader: the cost of drawing many renderers.
void BM_BoxesDrawn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string json = R"({"objects": [
  {"id": "cam", "name": "Main Camera", "position": [0, 30, -40], "rotation": [35, 0, 0],
   "components": [{"type": "Camera", "fields": {"isMain": true, "farClip": 500}}]},
  {"id": "sun", "name": "Sun", "rotation": [50, 30, 0],
   "components": [{"type": "Light", "fields": {"kind": "Directional"}}]})";
    for (int m = 0; m < 4; ++m)
        json += R"(,
  {"id": "m)" + std::to_string(m) +
                R"(", "name": "Paint", "components": [{"type": "Material", "fields": {"color": [)" +
                std::to_string(0.2 * m) + R"(, 0.5, 0.3, 1]}}]})";
    const int side = static_cast<int>(std::ceil(std::sqrt(count)));
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % side - side / 2) * 60.0f / side;
        const float z = static_cast<float>(i / side) * 60.0f / side;
        json += R"(,
  {"id": "b)" + std::to_string(i) +
                R"(", "name": "Box", "position": [)" + std::to_string(x) + ", 0, " +
                std::to_string(z) + R"(], "scale": [0.5, 0.5, 0.5],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:box",
     "sharedMaterials": [{"object": "m)" +
                std::to_string(i % 4) + R"(", "component": "Material"}]}}]})";
    }
    json += "]}";
    DrawnEngine run(false);
    if (!run.engine->loadSceneTextNow(json, "Boxes").ok()) std::abort();
    run.engine->step(1);
    std::vector<double> frames, drawing;
    for (auto _ : state) {
        const Clock::time_point t = Clock::now();
        run.engine->runFrame(kFrame);
        frames.push_back(since(t));
        drawing.push_back(run.renderer->stats().presentSeconds);
    }
    frameCounters(state, frames, drawing, run.renderer->stats());
}
BENCHMARK(BM_BoxesDrawn)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

/// The last frame of the test course written as a PNG, as --screenshot does at the end.
void BM_ScreenshotWritten(benchmark::State& state) {
    DrawnEngine run(false);
    (void)run.engine->prefs().writeInt(keys::kLoaded, keys::kYes);
    run.load("TestCourse");
    run.engine->step(2);
    const auto file = std::filesystem::temp_directory_path() / "hillhaul-bench-shot.png";
    for (auto _ : state)
        if (!run.renderer->writePng(file).ok()) std::abort();
    std::filesystem::remove(file);
}
BENCHMARK(BM_ScreenshotWritten)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
