// The renderer's CPU side: culling, sorting and reporting over many mesh renderers, per frame.
#include "app/registerAllComponents.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/frontend/RenderFrontend.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>

namespace hh {
namespace {

/// A camera at the origin looking down +z over `count` boxes on a ring around it (about a
/// third in view), sharing four materials of two shaders, on four layers.
void FrontendFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EngineConfig config;
    config.assetsDir = HILLHAUL_ASSETS_DIR;
    Engine engine(std::move(config), registerAllComponents());
    Scene& scene = engine.scene();
    Camera& cam = scene.createObject("cam").addComponent<Camera>();
    cam.aspect = 16.0f / 9.0f;
    std::array<float, Camera::kLayers> d{};
    d[3] = 80;
    cam.setLayerCullDistances(d);
    std::vector<Material*> materials;
    for (int i = 0; i < 4; ++i) {
        Material& m = scene.createObject("mat").addComponent<Material>();
        m.shader = i % 2 ? "Standard" : "Unlit";
        materials.push_back(&m);
    }
    for (int i = 0; i < count; ++i) {
        SceneObject& o = scene.createObject("box");
        float angle = static_cast<float>(i) * 2.399963f; // golden angle: spread evenly
        float radius = 5.0f + static_cast<float>(i % 200);
        o.transform().setPosition({radius * std::sin(angle), 0, radius * std::cos(angle)});
        o.setLayer(i % 4);
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.mesh = {i % 3 ? "primitive:box" : "primitive:sphere"};
        r.sharedMaterials.push_back(Ref<Material>(materials[static_cast<std::size_t>(i % 4)]));
    }
    engine.step(2);
    auto& frontend = scene.system<RenderFrontend>();
    std::size_t drawn = 0;
    for (auto _ : state) {
        frontend.present(scene);
        drawn = frontend.drawLists()[0].entries.size();
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["drawn"] = static_cast<double>(drawn);
    state.counters["ns per renderer"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrontendFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
