// The cost of physics when a scene loads: making the Bullet world, and registering thousands
// of bodies (each a box with its collider, in rows on a floor).
#include "app/registerAllComponents.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/bullet/BulletWorld.hpp"

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <sstream>

namespace hh {
namespace {

EngineConfig benchConfig() {
    EngineConfig c;
    c.assetsDir = HILLHAUL_ASSETS_DIR;
    return c;
}

/// A floor and `bodies` one-metre crates on a grid 2 m apart, each a body with a box.
std::string crateScene(int bodies) {
    std::ostringstream s;
    s << "{\"objects\": [{\"id\": \"floor\", \"name\": \"Floor\", \"position\": [0, -1, 0],"
      << " \"components\": [{\"type\": \"BoxCollider\", \"fields\": {\"size\": [2000, 2, 2000]}}]}";
    for (int i = 0; i < bodies; ++i) {
        s << ",{\"id\": \"c" << i << "\", \"name\": \"Crate " << i << "\", \"position\": ["
          << (i % 200) * 2 << ", 0.5, " << (i / 200) * 2 << "], \"components\": ["
          << "{\"type\": \"RigidBody\", \"fields\": {\"mass\": 20}},"
          << "{\"type\": \"BoxCollider\"}]}";
    }
    s << "]}";
    return s.str();
}

void BodiesLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string text = crateScene(count);
    Engine engine(benchConfig(), registerAllComponents());
    for (auto _ : state) {
        Status s = engine.loadSceneTextNow(text, "Crates");
        if (!s) state.SkipWithError(s.error().c_str());
    }
    state.counters["bodies"] = count;
}
BENCHMARK(BodiesLoad)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

std::size_t gBulletBytes = 0;

void* countingAlloc(std::size_t size) {
    gBulletBytes += size;
    return std::malloc(size);
}

void plainFree(void* p) {
    std::free(p);
}

/// A new, empty Bullet world: what every scene with physics pays before its first body.
void WorldCreation(benchmark::State& state) {
    for (auto _ : state) {
        BulletWorld world;
        benchmark::DoNotOptimize(&world);
    }
    // Once more, counting what Bullet takes from the heap for it.
    gBulletBytes = 0;
    btAlignedAllocSetCustom(countingAlloc, plainFree);
    { BulletWorld world; }
    btAlignedAllocSetCustom(nullptr, nullptr);
    state.counters["bytes"] = static_cast<double>(gBulletBytes);
}
BENCHMARK(WorldCreation)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
