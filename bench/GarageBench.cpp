// The cost of one click on the garage's browse buttons: the truck on the stand is destroyed
// and a fresh copy of the next one made from its template, then the frame that follows.
#include "app/registerAllComponents.hpp"
#include "menu/VehicleSelect.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"

#include <benchmark/benchmark.h>

namespace hh {
namespace {

constexpr const char* kGarage = R"({"objects": [
    {"id": "stand", "name": "Stand"},
    {"id": "lock", "name": "Lock"}, {"id": "buy", "name": "Buy"}, {"id": "shop", "name": "Shop"},
    {"id": "coins", "components": [{"type": "Label"}]},
    {"id": "price", "components": [{"type": "Label"}]},
    {"id": "garage", "components": [{"type": "VehicleSelect", "fields": {
        "vehicles": ["TestTruck", "TestTruck"], "point": {"object": "stand"}, "Values": [0, 10],
        "Lock": {"object": "lock"}, "Shop": {"object": "shop"}, "Buy": {"object": "buy"},
        "TotalScore": {"object": "coins", "component": "Label"},
        "VehicleValue": {"object": "price", "component": "Label"}}}]}]})";

void BrowseClick(benchmark::State& state) {
    EngineConfig config;
    config.assetsDir = HILLHAUL_ASSETS_DIR;
    Engine engine(std::move(config), registerAllComponents());
    Status s = engine.loadSceneTextNow(kGarage, "Garage");
    if (!s) {
        state.SkipWithError(s.error().c_str());
        return;
    }
    engine.step();
    Ref<VehicleSelect> garage = engine.scene().findComponent<VehicleSelect>();
    bool forward = true;
    for (auto _ : state) {
        forward ? garage->NextVehicle() : garage->PrevVehicle();
        forward = !forward;
        engine.step();
    }
    state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
}
BENCHMARK(BrowseClick)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
