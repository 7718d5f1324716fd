// The audio's per-frame cost: moving the playheads of many playing sources, with as many
// silent ones beside them; and the mixer's update (snapshot, voices, and the loopback mix of
// one 60 Hz frame) for moving 3D sources.
#include "app/registerAllComponents.hpp"
#include "platform/audio/AudioPlayback.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/openal/OpenAlAudio.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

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

/// Arg 0: sources playing; arg 1: whether the frame's samples are mixed too (loopback) or
/// only the voices brought up to date (as with a device, which mixes on its own thread).
void MixerUpdate(benchmark::State& state) {
    const int playing = static_cast<int>(state.range(0));
    const bool mix = state.range(1) != 0;
    OpenAlOptions options;
    options.loopback = true;
    options.captureSeconds = 1;
    options.maxVoices = 64; // every source voiced
    auto opened = OpenAlAudio::open(options);
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    OpenAlAudio& mixer = *opened.value();
    EngineConfig config;
    config.assetsDir = HILLHAUL_ASSETS_DIR;
    Engine engine(std::move(config), registerAllComponents());
    const char* clips[] = {"sounds/engine_loop.wav", "sounds/reverse_beeper.wav",
                           "sounds/ambient_loop.ogg", "sounds/horn.ogg"};
    std::vector<Transform*> moving;
    for (int i = 0; i < playing; ++i) {
        SceneObject& o = engine.scene().createObject("speaker");
        o.transform().setPosition(
            {static_cast<float>(i % 10) * 3, 0, static_cast<float>(i / 10) * 3});
        moving.push_back(&o.transform());
        auto& s = o.addComponent<AudioSource>();
        s.clip = {clips[i % 4]};
        s.loop = true;
        s.spatialBlend = 1;
        s.pitch = 0.5f + 0.02f * static_cast<float>(i);
        s.play();
    }
    engine.step(2);
    AudioPlayback& playback = engine.scene().system<AudioPlayback>();
    AudioFrame frame;
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        for (Transform* t : moving)
            t->setPosition(t->position() + Vector3{0.01f, 0, 0});
        frame.voices.clear();
        frame.realSeconds = mix ? 1.0f / 60.0f : 0;
        frame.listener.position = {x, 0, 0};
        playback.snapshot(frame);
        mixer.present(frame);
        engine.time().frame += 1; // so velocities are taken from the last frame
    }
}
BENCHMARK(MixerUpdate)->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hh
BENCHMARK_MAIN();
