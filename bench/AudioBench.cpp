// The headless audio's per-frame cost: moving the playheads of many playing sources, with
// as many silent ones beside them.
#include "platform/app/registerAllComponents.hpp"
#include "platform/audio/AudioPlayback.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"

#include <benchmark/benchmark.h>

namespace hh {
namespace {

void PlayheadsAdvance(benchmark::State& state) {
    const int playing = static_cast<int>(state.range(0));
    EngineConfig config;
    config.assetsDir = HILLHAUL_ASSETS_DIR;
    Engine engine(std::move(config), registerAllComponents());
    const char* clips[] = {"sounds/engine_loop.wav", "sounds/reverse_beeper.wav",
                           "sounds/ambient_loop.ogg"};
    for (int i = 0; i < 2 * playing; ++i) {
        auto& s = engine.scene().createObject("speaker").addComponent<AudioSource>();
        s.clip = {clips[i % 3]};
        s.loop = true;
        s.pitch = 0.5f + 0.01f * static_cast<float>(i % 100);
        if (i % 2 == 0) s.play();
    }
    engine.step(2);
    AudioPlayback& playback = engine.scene().system<AudioPlayback>();
    for (auto _ : state)
        playback.beforeRender();
    state.counters["ns per playing source"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * playing,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlayheadsAdvance)->Arg(32)->Arg(1000);

} // namespace
} // namespace hh
BENCHMARK_MAIN();
