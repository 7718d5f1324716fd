// Video costs: reading a clip's facts from its file the first time (libavformat's probe),
// the headless players' per-frame step, and reading faded labels' opacity.
#include "app/registerAllComponents.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Label.hpp"
#include "platform/video/VideoClipLibrary.hpp"
#include "platform/video/VideoPlayback.hpp"
#include "platform/video/VideoPlayer.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace hh {
namespace {

// Clip paths such as videos/clip-10.mp4 are relative to this folder, which PlayersAdvance also
// gives the engine as its assets folder.
const std::filesystem::path kClips =
    std::filesystem::path(HILLHAUL_ASSETS_DIR) / ".." / "tests" / "data" / "video";

void ClipFirstRead(benchmark::State& state) {
    for (auto _ : state) {
        // A new library for each iteration, so that no facts kept from an earlier read can answer;
        // its construction and destruction are therefore timed too.
        VideoClipLibrary library;
        benchmark::DoNotOptimize(library.info(kClips, AssetPath{"videos/clip-10.mp4"}));
    }
}
BENCHMARK(ClipFirstRead)->Unit(benchmark::kMicrosecond);

void PlayersAdvance(benchmark::State& state) {
    const int playing = static_cast<int>(state.range(0));
    EngineConfig config;
    config.assetsDir = kClips;
    Engine engine(std::move(config), registerAllComponents());
    for (int i = 0; i < playing; ++i) {
        auto& p = engine.scene().createObject("screen").addComponent<VideoPlayer>();
        p.clip = {"videos/two-seconds.mp4"};
        // Looping, so that no player drops out at the clip's end while the figure below still
        // counts it.
        p.isLooping = true;
        p.play();
    }
    engine.step(2);
    VideoPlayback& playback = engine.scene().system<VideoPlayback>();
    for (auto _ : state)
        playback.beforeRender();
    // Inverting the rate gives time per player and step: 1000 iterations over 32 players in 0.64
    // ms are 32000 steps, so 20 ns each.
    state.counters["ns per playing player"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * playing,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlayersAdvance)->Arg(32)->Arg(1000);

void FadedAlphaRead(benchmark::State& state) {
    EngineConfig config;
    config.assetsDir = HILLHAUL_ASSETS_DIR;
    Engine engine(std::move(config), registerAllComponents());
    std::vector<Label*> labels;
    for (int i = 0; i < 1000; ++i) {
        auto& l = engine.scene().createObject("label").addComponent<Label>();
        l.crossFadeAlpha(0, 2);
        labels.push_back(&l);
    }
    engine.step(30);
    for (auto _ : state) {
        float sum = 0;
        for (Label* l : labels)
            sum += l->alpha();
        // Using the sum keeps the compiler from dropping the alpha reads as dead code.
        benchmark::DoNotOptimize(sum);
    }
    // The 1000 here must match the number of labels created above, or the time per label is wrong.
    state.counters["ns per label"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FadedAlphaRead);

} // namespace
} // namespace hh
BENCHMARK_MAIN();
