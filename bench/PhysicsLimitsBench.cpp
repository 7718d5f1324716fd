// What a scene that asks the physics for too much costs, through the engine: N boxes at one
// point (OverlapLoad: loading the scene and its first step; OverlapStep: a step once it runs),
// and a scene at every limit at once (AtTheLimitsStep: a body of 128 parts with 256 joints and
// 256 wheels, 255 more bodies in one pile among 3700 static boxes on a full-size terrain).
// Counters give what the world holds (bodies, pairs, manifolds) and the process's resident
// memory after the run, in MiB.
#include "app/registerAllComponents.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/registerPhysicsComponents.hpp"
#include "platform/scene/Scene.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace hh {
namespace {

constexpr float kStep = 0.02f;
// The timed figure is an average over this many steps, which evens out steps of uneven cost.
constexpr int kTimedSteps = 50;

std::unique_ptr<Engine> makeEngine() {
    ComponentRegistry registry = registerAllComponents();
    registerPhysicsComponents(registry);
    EngineConfig config;
    config.assetsDir = HILLHAUL_ASSETS_DIR;
    config.fixedFrameTime = kStep;
    return std::make_unique<Engine>(std::move(config), std::move(registry));
}

// Builds one scene object as JSON text by plain concatenation. Nothing is escaped, so ids must
// hold no quotes, and `position` and `components` must already be JSON, the latter without its
// enclosing brackets. An empty `parent` leaves the key out. The result ends in a comma, which
// scene() relies on.
std::string object(const std::string& id, const std::string& position,
                   const std::string& components, const std::string& parent = "") {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "position": )" + position +
           (parent.empty() ? "" : R"(, "parent": ")" + parent + "\"") + R"(, "components": [)" +
           components + "]},";
}

// Left without brackets so that more components can be appended, as atTheLimits() does with its
// joints.
const char* kBody = R"({"type": "RigidBody"}, {"type": "BoxCollider"})";

// The box is 2 high and centred at y = -1, so its top face lies at y = 0.
std::string floorObject() {
    return object("floor", "[0, -1, 0]",
                  R"({"type": "BoxCollider", "fields": {"size": [200, 2, 200]}})");
}

std::string scene(std::string objects) {
    // Needs at least one object: pop_back on an empty string is undefined.
    objects.pop_back(); // the last comma
    return R"({"objects": [)" + objects + "]}";
}

// All n boxes share one position, so each overlaps every other and the possible pairs grow as
// n(n-1)/2: 4950 for 100 boxes, 199,990,000 for 20000.
std::string pile(int n) {
    std::string objects = floorObject();
    for (int i = 0; i < n; ++i)
        objects += object("b" + std::to_string(i), "[0, 2, 0]", kBody);
    return scene(objects);
}

std::string atTheLimits() {
    std::string joints;
    // Each joint starts with a comma because the string is appended to kBody. They refer to "b0",
    // an object that comes later in the scene text.
    for (int i = 0; i < 256; ++i)
        joints += R"(, {"type": "HingeJoint", "fields": {"connectedBody": {"object": "b0"}}})";
    std::string objects = object("parts", "[5, 3, 5]", std::string(kBody) + joints);
    // These 127 child boxes and the parent's own collider make the 128 parts.
    for (int i = 0; i < 127; ++i)
        objects +=
            object("p" + std::to_string(i), "[0, 0, 0]", R"({"type": "BoxCollider"})", "parts");
    for (int i = 0; i < 256; ++i)
        objects += object("w" + std::to_string(i), "[0, -0.5, 0]",
                          R"({"type": "Wheel", "fields": {"motorTorque": 1000}})", "parts");
    // 4097 samples a side over 200 m put neighbours about 0.05 m apart (200 / 4096). Starting at
    // -100 centres the terrain on the origin.
    objects += object(
        "terrain", "[-100, 0, -100]",
        R"({"type": "TerrainCollider", "fields": {"resolution": 4097, "size": [200, 1, 200], "reliefHeight": 1}})");
    for (int i = 0; i < 255; ++i)
        objects += object("b" + std::to_string(i), "[0, 3, 0]", kBody);
    // With no RigidBody these are static. They share the pile's point, so 255 bodies against 3700
    // boxes alone give 943,500 possible pairs.
    for (int i = 0; i < 3700; ++i)
        objects += object("s" + std::to_string(i), "[0, 3, 0]", R"({"type": "BoxCollider"})");
    return scene(objects);
}

// The first two fields of statm are total and resident size in pages, hence the page size factor.
// If the file can't be read, the result is 0.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

template <class F> double seconds(F&& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Must run while the engine is alive, so that the world can be counted and its memory is still
// resident.
void count(benchmark::State& state, Engine& engine) {
    PhysicsCounts c = engine.scene().system<PhysicsWorld>().counts();
    state.counters["bodies"] = static_cast<double>(c.bodies);
    state.counters["pairs"] = static_cast<double>(c.pairs);
    state.counters["manifolds"] = static_cast<double>(c.manifolds);
    state.counters["resident_MiB"] = residentMiB();
}

void overlapLoad(benchmark::State& state) {
    const std::string text = pile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Built outside the timed lambda, so engine construction isn't part of the load figure.
        auto engine = makeEngine();
        state.SetIterationTime(seconds([&] {
            if (!engine->loadSceneTextNow(text, "Pile").ok()) state.SkipWithError("refused");
            engine->step(1);
        }));
        count(state, *engine);
    }
}

// Each iteration loads a new engine and runs five steps off the clock, leaving the load and the
// first contacts out of the figure.
void step(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto engine = makeEngine();
        if (!engine->loadSceneTextNow(text, "Limits").ok()) state.SkipWithError("refused");
        engine->step(5);
        // Reports seconds per step: 2 s for the 50 steps would show as 40 ms.
        state.SetIterationTime(seconds([&] { engine->step(kTimedSteps); }) / kTimedSteps);
        count(state, *engine);
    }
}

void overlapStep(benchmark::State& state) {
    step(state, pile(static_cast<int>(state.range(0))));
}

void atTheLimitsStep(benchmark::State& state) {
    step(state, atTheLimits());
}

} // namespace
} // namespace hh

// Manual time makes the library report what SetIterationTime was given, not the whole loop body.
// One iteration is fixed because each builds and loads a whole engine; the three repetitions show
// the spread.
BENCHMARK(hh::overlapLoad)
    ->Name("OverlapLoad")
    ->Arg(100)
    ->Arg(1500)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(hh::overlapStep)
    ->Name("OverlapStep")
    ->Arg(100)
    ->Arg(1500)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(hh::atTheLimitsStep)
    ->Name("AtTheLimitsStep")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_MAIN();
