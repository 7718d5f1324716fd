// The run's recording: the first level driven by the autopilot to the finish with its
// recorder (and a ghost of the same run showing), as game seconds per wall second beside
// the same drive recording nothing; then the ghost file written and read, and the chart
// drawn, for that run.
#include "app/AutoDriver.hpp"
#include "app/registerAllComponents.hpp"
#include "level/run/GhostFile.hpp"
#include "level/run/RunChart.hpp"
#include "level/run/RunGhost.hpp"
#include "level/run/RunRecorder.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Scene.hpp"
#include "progress/ProgressKeys.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace hh {
namespace {

constexpr int kMostFrames = 60 * 300;

/// The first level on the headless twins with the autopilot, its reload already done.
struct LevelRun {
    AutoDriver* driver = nullptr;
    std::unique_ptr<Engine> engine;

    explicit LevelRun(bool record, const RunRecording* ghost = nullptr) {
        Log::instance().setSink([](std::string_view) {});
        auto made = std::make_unique<AutoDriver>();
        driver = made.get();
        EngineConfig config;
        config.assetsDir = HILLHAUL_ASSETS_DIR;
        config.input = std::move(made);
        engine = std::make_unique<Engine>(std::move(config), registerAllComponents());
        driver->attach(*engine);
        (void)engine->prefs().writeInt(keys::kLoaded, keys::kYes);
        if (!engine->loadSceneNow("Level1").ok()) std::abort();
        Scene& scene = engine->scene();
        if (!record) {
            for (auto& c : scene.findComponents<RunRecorder>())
                c->setEnabled(false);
            for (auto& c : scene.findComponents<RunGhost>())
                c->setEnabled(false);
        }
        if (ghost)
            if (auto g = scene.findComponent<RunGhost>()) g->show(*ghost);
    }
    void drive() {
        for (int i = 0; i < kMostFrames && !driver->done(); ++i)
            engine->runFrame(1.0f / 60.0f);
    }
};

/// The recording of one drive, made once.
const RunRecording& oneRun() {
    static std::optional<RunRecording> run;
    if (!run) {
        LevelRun level(true);
        level.drive();
        run = level.engine->scene().findComponent<RunRecorder>()->recording();
    }
    return *run;
}

void BM_LevelDriven(benchmark::State& state) {
    const bool record = state.range(0) != 0;
    const RunRecording* ghost = state.range(0) == 2 ? &oneRun() : nullptr;
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LevelRun run(record, ghost);
        state.ResumeTiming();
        const double start = run.engine->time().gameTime;
        run.drive();
        gameSeconds += run.engine->time().gameTime - start;
    }
    state.SetLabel(ghost ? "recorded, with a ghost" : record ? "recorded" : "nothing recorded");
    state.counters["game s per wall s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelDriven)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_GhostFileWriteAndRead(benchmark::State& state) {
    const RunRecording& run = oneRun();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = GhostFile::encode(run);
        auto back = GhostFile::decode(file);
        if (!back) std::abort();
        bytes = file.size();
        benchmark::DoNotOptimize(back);
    }
    state.counters["file bytes"] = static_cast<double>(bytes);
    state.counters["steps"] = static_cast<double>(run.steps.size());
}
BENCHMARK(BM_GhostFileWriteAndRead)->Unit(benchmark::kMicrosecond);

void BM_ChartDrawn(benchmark::State& state) {
    const RunRecording& run = oneRun();
    for (auto _ : state)
        benchmark::DoNotOptimize(RunChart::draw(run, 520, 300));
}
BENCHMARK(BM_ChartDrawn)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
