// The particle simulation's frame: ten emitters of 500 live particles each (smoke and dust
// on a few trucks), stepped at 60 frames a second, and the snapshot the renderer takes.
#include "app/registerAllComponents.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/frontend/ParticleSimulation.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

#include <benchmark/benchmark.h>

#include <utility>

namespace hh {
namespace {

constexpr int kEmitters = 10;
constexpr float kFrame = 1.0f / 60;

/// Ten emitters at 250 births a second living 2 s: 500 live particles each once warm.
ParticleSimulation& warmScene(Engine& engine) {
    Scene& scene = engine.scene();
    for (int i = 0; i < kEmitters; ++i) {
        SceneObject& o = scene.createObject("fx");
        o.transform().setPosition({static_cast<float>(i) * 3, 0, 0});
        ParticleEmitter& e = o.addComponent<ParticleEmitter>();
        e.rate = 250;
        e.lifetime = 2;
        e.maxParticles = 500;
        e.gravity = -0.1f;
        e.drag = 0.5f;
        e.radius = 0.3f;
        e.seed = i;
    }
    engine.step(2);
    auto& simulation = scene.system<ParticleSimulation>();
    for (int f = 0; f < 150; ++f)
        simulation.step(kFrame);
    return simulation;
}

void ParticleStep(benchmark::State& state) {
    EngineConfig config;
    config.assetsDir = HILLHAUL_ASSETS_DIR;
    Engine engine(std::move(config), registerAllComponents());
    ParticleSimulation& simulation = warmScene(engine);
    for (auto _ : state)
        simulation.step(kFrame);
    std::size_t live = 0;
    for (const ParticleView& v : gatherParticles(engine.scene()))
        live += v.particles.size();
    state.counters["particles"] = static_cast<double>(live);
}
BENCHMARK(ParticleStep)->Unit(benchmark::kMicrosecond);

void ParticleSnapshot(benchmark::State& state) {
    EngineConfig config;
    config.assetsDir = HILLHAUL_ASSETS_DIR;
    Engine engine(std::move(config), registerAllComponents());
    warmScene(engine);
    for (auto _ : state) {
        std::vector<ParticleView> views = gatherParticles(engine.scene());
        benchmark::DoNotOptimize(views.data());
    }
}
BENCHMARK(ParticleSnapshot)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
