// The garage's trucks on the proving ground (`runTruckTrial`): every truck with each upgrade
// kind at level 0, 5 and 10 (the other kinds at 0), driven from rest at full throttle for
// 75 s of game time. The counters are the figures of docs/trucks.md: top speed (mph), seconds
// to 50 km/h, fuel units per km, and the engine sound's pitch standing and at the top speed;
// the time is what one drive costs. TRUCK/swamp drives on into a swamp laid across the
// ground once the truck is at its top speed: its speed as it reaches the swamp, inside and at
// the far edge.
#include "app/TruckTrial.hpp"
#include "platform/core/Log.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace hh {
namespace {

const std::filesystem::path kAssets = HILLHAUL_ASSETS_DIR;

enum class Kind { Engine, Speed, Fuel, Swamp };

void trial(benchmark::State& state, int truck, Kind kind, int level) {
    Log::instance().setSink([](std::string_view) {}); // the game's lines are not the figures
    TruckSetup setup;
    setup.truck = truck;
    setup.swamp = kind == Kind::Swamp;
    if (kind == Kind::Engine) setup.engine = level;
    if (kind == Kind::Speed) setup.speed = level;
    if (kind == Kind::Fuel) setup.fuel = level;
    TruckFigures f;
    for (auto _ : state) {
        Result<TruckFigures> r = runTruckTrial(setup, kAssets);
        if (!r) {
            state.SkipWithError(r.error().c_str());
            return;
        }
        f = r.value();
    }
    state.counters["top_mph"] = f.topSpeedMph;
    state.counters["to50kmh_s"] = f.secondsTo50Kmh;
    state.counters["to80kmh_s"] = f.secondsTo80Kmh;
    state.counters["fuel_per_km"] = f.fuelPerKm;
    state.counters["idle_pitch"] = f.idlePitch;
    state.counters["cruise_pitch"] = f.cruisePitch;
    if (kind == Kind::Swamp) {
        state.counters["before_swamp_mph"] = f.beforeSwampMph;
        state.counters["in_swamp_mph"] = f.inSwampMph;
        state.counters["leaving_swamp_mph"] = f.leavingSwampMph;
    }
}

int registerTrials() {
    Result<std::vector<std::string>> trucks = garageTrucks(kAssets);
    if (!trucks) std::abort();
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::Engine, "engine"}, {Kind::Speed, "speed"}, {Kind::Fuel, "fuel"}};
    for (int t = 0; t < static_cast<int>(trucks->size()); ++t)
        for (const auto& [kind, name] : kinds)
            for (int level : {0, 5, 10}) {
                std::string label = trucks.value()[static_cast<std::size_t>(t)] + "/" + name + "/" +
                                    std::to_string(level);
                benchmark::RegisterBenchmark(label.c_str(), trial, t, kind, level)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);
            }
    for (int t = 0; t < static_cast<int>(trucks->size()); ++t)
        benchmark::RegisterBenchmark(
            (trucks.value()[static_cast<std::size_t>(t)] + "/swamp").c_str(), trial, t, Kind::Swamp,
            0)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return 0;
}

const int kRegistered = registerTrials();

} // namespace
} // namespace hh

BENCHMARK_MAIN();
