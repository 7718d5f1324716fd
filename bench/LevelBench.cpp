// A whole level, headless: the test course driven by the autopilot from the spawn to the
// finish, as game seconds simulated per wall second, and the cost of one frame of it with the
// player's truck alone and with nine more trucks parked along the road.
#include "app/AutoDriver.hpp"
#include "app/registerAllComponents.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ProgressKeys.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace hh {
namespace {

constexpr const char* kCourse = "TestCourse";
constexpr int kMostFrames = 60 * 300; ///< a run that has not ended by then stops there

/// An engine on the headless twins, its input the autopilot, the course loaded once (the
/// chase camera's reload already seen), with the truck of "TruckID" from the environment's
/// HILLHAUL_TRUCK (0 unless set).
struct CourseRun {
    AutoDriver* driver = nullptr;
    std::unique_ptr<Engine> engine;

    CourseRun() {
        Log::instance().setSink([](std::string_view) {}); // the level's lines are not the figures
        auto made = std::make_unique<AutoDriver>();
        driver = made.get();
        EngineConfig config;
        config.assetsDir = HILLHAUL_ASSETS_DIR;
        config.input = std::move(made);
        engine = std::make_unique<Engine>(std::move(config), registerAllComponents());
        driver->attach(*engine);
        const char* truck = std::getenv("HILLHAUL_TRUCK");
        (void)engine->prefs().writeInt(keys::kTruckID, truck ? std::atoi(truck) : 0);
        (void)engine->prefs().writeInt(keys::kLoaded, keys::kYes); // the reload is done
        if (!engine->loadSceneNow(kCourse).ok()) std::abort();
    }

    /// More trucks like the player's, parked beside the road on either side of it.
    void parkMoreTrucks(int count) {
        Ref<SceneObject> spawn = engine->scene().find("SpawnPoint");
        Ref<SceneObject> player = engine->scene().findWithTag("Player");
        Ref<TerrainCollider> ground = engine->scene().findComponent<TerrainCollider>();
        if (!spawn || !player || !ground) std::abort();
        const Transform& at = spawn->transform();
        for (int i = 0; i < count; ++i) {
            Vector3 p =
                at.position() + at.rotation() * Vector3{i % 2 ? 13.0f : -13.0f, 0, 9.0f * (i / 2)};
            p.y = ground->heightAt(p) + 1.3f;
            Ref<SceneObject> parked = engine->instantiate(player->name(), p, at.rotation());
            if (!parked) std::abort();
            parked->setTag("Untagged");
        }
    }
};

void BM_CourseDrivenToTheEnd(benchmark::State& state) {
    double gameSeconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CourseRun run;
        state.ResumeTiming();
        double start = run.engine->time().gameTime;
        for (int i = 0; i < kMostFrames && !run.driver->done(); ++i)
            run.engine->runFrame(1.0f / 60.0f);
        gameSeconds += run.engine->time().gameTime - start;
        frames += static_cast<std::int64_t>(run.engine->time().frame);
        state.PauseTiming();
        state.SetLabel(run.driver->resultLine());
        state.ResumeTiming();
    }
    state.counters["game s per wall s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CourseDrivenToTheEnd)->Unit(benchmark::kMillisecond);

/// One frame of the drive, with `trucks` trucks on the course; a run that ends starts anew
/// (off the clock).
void BM_CourseFrame(benchmark::State& state) {
    const int trucks = static_cast<int>(state.range(0));
    auto run = std::make_unique<CourseRun>();
    run->parkMoreTrucks(trucks - 1);
    int frames = 0;
    for (auto _ : state) {
        run->engine->runFrame(1.0f / 60.0f);
        if (run->driver->done() || ++frames >= kMostFrames) {
            state.PauseTiming();
            run = std::make_unique<CourseRun>();
            run->parkMoreTrucks(trucks - 1);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CourseFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
