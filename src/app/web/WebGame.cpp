#include "app/web/WebGame.hpp"

#include "app/EngineSetup.hpp"
#include "app/GameWindow.hpp"
#include "app/SystemBrowser.hpp"
#include "app/TerrainViews.hpp"
#include "app/WindowLoop.hpp"
#include "app/web/PageSafeArea.hpp"
#include "app/web/PageScripts.hpp"
#include "app/web/PageTilt.hpp"
#include "driving/SavedControls.hpp"
#include "driving/TouchScreen.hpp"
#include "platform/audio/openal/OpenAlAudio.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/input/WebTilt.hpp"
#include "platform/prefs/DataFolder.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/render/gl/GlRenderer.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneOverrides.hpp"
#include "progress/ProgressKeys.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace hh {
namespace {

/// Where web/storage.js mounts the browser's lasting storage.
constexpr const char* kDataFolder = "/data";

/// The page's canvas as the window loop sees it: always shown (the browser stops calling
/// hidden tabs by itself), paced by the browser's frames.
class PageWindow : public GameWindow {
public:
    using GameWindow::GameWindow;
    bool minimised() const override { return false; }
    void waitForEvents(double) override {}
    bool paced() const override { return true; }
};

/// Everything the running page keeps between the browser's frames.
struct WebGame {
    ComponentRegistry registry;
    std::filesystem::path assetsDir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PageWindow> window;
    std::unique_ptr<WindowLoop> loop;
    std::unique_ptr<PageScripts> scripts; ///< what the page's address asks for
    SceneOverrides device;                ///< how the scenes run on this device
    bool failed = false;
};

bool storageReady() {
    return EM_ASM_INT({ return Module.hhStorageReady ? 1 : 0; }) != 0;
}

void persistStorage() {
    EM_ASM({
        if (Module.hhPersist) Module.hhPersist();
    });
}

/// Whether the page's main pointer is a finger (a phone or a tablet), not a mouse.
bool touchScreen() {
    return EM_ASM_INT({
               return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
           }) != 0;
}

/// Tells the page the game could not start, for it to show.
void fail(WebGame& game, const std::string& why) {
    logLine("hillhaul: " + why);
    game.failed = true;
    EM_ASM(
        {
            if (Module.hhFailed) Module.hhFailed(UTF8ToString($0));
        },
        why.c_str());
    emscripten_cancel_main_loop();
}

void open(WebGame& game) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const int width = cssWidth > 0 ? static_cast<int>(cssWidth) : 390;
    const int height = cssHeight > 0 ? static_cast<int>(cssHeight) : 844;
    auto renderer =
        GlRenderer::open({width, height, true, game.assetsDir / "shaders", /*window=*/true});
    if (!renderer) return fail(game, "no WebGL 2: " + renderer.error());
    GlRenderer& drawing = *renderer.value();

    EngineConfig config;
    config.assetsDir = game.assetsDir;
    config.uiReferenceSize = kUiReferenceSize;
    config.prefs = std::make_unique<PreferenceStore>(PreferenceStore::openFile(
        dataFolder(std::filesystem::path(kDataFolder)) / kPreferenceFileName));
    config.prefs->setAfterSave(persistStorage);
    config.fixedFrameTime = 1.0f / 60.0f;
    auto first = SceneLoader::sceneNameAt(game.assetsDir, 0);
    if (!first) return fail(game, first.error());
    game.scripts = std::make_unique<PageScripts>(first.value());
    game.scripts->configure(config);
    SdlInput* input = nullptr;
    SdlInput::Settings settings;
    settings.bindings = controllerBindings(*config.prefs);
    if (!config.input) { // the devices and the page's tilt, unless the autopilot drives
        std::unique_ptr<SdlInput> sdl;
        if (auto devices = SdlInput::open(settings)) {
            sdl = std::move(devices.value());
            input = sdl.get();
        } else {
            logLine(devices.error());
        }
        auto tilt = std::make_unique<WebTilt>(std::move(sdl));
        sendPageTiltTo(tilt.get());
        config.input = std::move(tilt);
    }
    if (auto audio = OpenAlAudio::open(OpenAlOptions{})) {
        config.audio = std::move(audio.value());
    } else {
        logLine("Audio: " + audio.error() + "; the game runs silent");
    }
    config.renderer = std::move(renderer.value());
    config.addToRenderFrame = addTerrainViews;
    config.openUrl = openInSystemBrowser;
    game.engine = std::make_unique<Engine>(std::move(config), std::move(game.registry));
    Engine& engine = *game.engine;
    useSavedSettings(engine);
    useScreenSettings(engine);
    // The browser's insets where it gives them, unless the player saved their own.
    if (auto insets = pageSafeInsets(); insets && !engine.prefs().has(keys::kHhSafeArea))
        engine.uiScreen().setSafeInsets(insets);
    drawing.applyScreen(engine.screen());
    if (game.scripts->touchControls(touchScreen())) {
        logLine("input: a touch screen: the levels show their on-screen controls");
        useTouchScreen(engine, game.device);
    }
    game.scripts->attach(engine);
    if (Status loaded = engine.loadSceneNow(game.scripts->scene()); !loaded) {
        if (game.scripts->scene() == first.value()) return fail(game, loaded.error());
        showPageNotice("hillhaul: the page's address: " + loaded.error() +
                       "; the game starts at its first scene");
        if (Status again = engine.loadSceneNow(first.value()); !again)
            return fail(game, again.error());
    }
    game.window = std::make_unique<PageWindow>(drawing, input);
    game.loop = std::make_unique<WindowLoop>(engine, *game.window);
    EM_ASM({
        if (Module.hhStarted) Module.hhStarted();
    });
}

void frame(void* arg) {
    WebGame& game = *static_cast<WebGame*>(arg);
    if (game.failed) return;
    if (!game.loop) {
        if (!storageReady()) return;
        open(game);
        return;
    }
    game.scripts->beforeStep();
    game.loop->step();
    game.scripts->afterStep(*game.engine);
    if (game.engine->quitRequested()) emscripten_cancel_main_loop();
}

} // namespace

void startWebGame(ComponentRegistry registry, std::filesystem::path assetsDir) {
    // The log goes to the browser's console.
    Log::instance().setSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    static WebGame game{.registry = std::move(registry), .assetsDir = std::move(assetsDir)};
    // The browser's frames drive the loop; main returns and the page keeps running.
    emscripten_set_main_loop_arg(frame, &game, 0, false);
}

} // namespace hh
