// The user interface's costs: a pointer press hit-testing a screen of nested elements,
// laying out an element deep in the hierarchy, a frame's draw list of the level list, and
// baking a font's atlas at a size not drawn before (as a screen of a new UI scale needs).
#include "app/registerAllComponents.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/UiDrawBuilder.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/font/Font.hpp"

#include <benchmark/benchmark.h>

namespace hh {
namespace {

EngineConfig benchConfig() {
    EngineConfig c;
    c.assetsDir = HILLHAUL_ASSETS_DIR;
    return c;
}

/// `panels` panels side by side across the screen, each with `buttons` buttons and a
/// caption inside each button: a menu screen's worth of elements.
void buildMenu(Scene& scene, int panels, int buttons) {
    for (int p = 0; p < panels; ++p) {
        SceneObject& panel = scene.createObject("panel");
        auto& r = panel.addComponent<UiRect>();
        r.anchorMin = {static_cast<float>(p) / panels, 0};
        r.anchorMax = {static_cast<float>(p + 1) / panels, 1};
        r.offsetMin = r.offsetMax = {};
        for (int b = 0; b < buttons; ++b) {
            SceneObject& button = scene.createObject("button", &panel);
            button.addComponent<Button>();
            auto& br = button.addComponent<UiRect>();
            br.anchorMin = {0.1f, static_cast<float>(b) / buttons};
            br.anchorMax = {0.9f, static_cast<float>(b + 1) / buttons};
            br.offsetMin = br.offsetMax = {};
            br.localEulerAngles = {0, 0, 3};
            SceneObject& caption = scene.createObject("caption", &button);
            auto& cr = caption.addComponent<UiRect>();
            cr.anchorMin = {0, 0};
            cr.anchorMax = {1, 1};
            cr.offsetMin = {4, 4};
            cr.offsetMax = {-4, -4};
        }
    }
}

void BM_PressAndRelease(benchmark::State& state) {
    Engine engine(benchConfig(), registerAllComponents());
    const int panels = 4, buttons = static_cast<int>(state.range(0));
    buildMenu(engine.scene(), panels, buttons);
    engine.step(2);
    auto& router = engine.scene().system<PointerRouter>();
    const Vector2 at{1280 * 0.6f, 720 * 0.5f};
    for (auto _ : state) {
        router.press(0, at);
        router.release(0, at);
    }
    state.counters["elements"] = panels * (1 + 2 * buttons);
}
BENCHMARK(BM_PressAndRelease)->Arg(4)->Arg(16)->Arg(64);

void BM_DeepCorners(benchmark::State& state) {
    Engine engine(benchConfig(), registerAllComponents());
    SceneObject* parent = nullptr;
    UiRect* deepest = nullptr;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = engine.scene().createObject("level", parent);
        auto& r = o.addComponent<UiRect>();
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.offsetMin = {2, 2};
        r.offsetMax = {-2, -2};
        r.localEulerAngles = {0, 0, 1};
        parent = &o;
        deepest = &r;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(deepest->worldCorners());
}
BENCHMARK(BM_DeepCorners)->Arg(2)->Arg(4)->Arg(8);

/// The menu's level list (15 buttons with captions and locks, a title, coins, a toggle) as
/// one frame's quads; the atlases are baked before the timing starts.
void BM_LevelListDrawList(benchmark::State& state) {
    Engine engine(benchConfig(), registerAllComponents());
    if (!engine.loadSceneNow("MainMenu").ok()) {
        state.SkipWithError("no MainMenu scene");
        return;
    }
    engine.step(2);
    for (auto& o : engine.scene().objects()) {
        if (o->name() == "Modes") o->setActive(false);
        if (o->name() == "LevelSelection") o->setActive(true);
    }
    engine.step(1);
    std::size_t quads = 0;
    for (auto _ : state) {
        UiDrawList list = buildUiDrawList(engine.scene(), engine.overlay());
        quads = list.quads.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_LevelListDrawList)->Unit(benchmark::kMicrosecond);

/// One atlas of the bold face at `range(0)` pixels: 15 and 39 are the menu's 28-unit
/// captions at 844x390 and 1920x1080, 108 its 72-unit title at 1920x1080.
void BM_BakeAtlas(benchmark::State& state) {
    auto font =
        Font::open(std::filesystem::path(HILLHAUL_ASSETS_DIR) / "fonts/DejaVuSans-Bold.ttf");
    if (!font) {
        state.SkipWithError(font.error().c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(font.value()->bake(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BakeAtlas)->Arg(15)->Arg(39)->Arg(108)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
