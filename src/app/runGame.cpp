#include "app/runGame.hpp"

#include "app/EngineSetup.hpp"
#include "app/GameWindow.hpp"
#include "app/Run.hpp"
#include "app/SystemBrowser.hpp"
#include "app/TerrainViews.hpp"
#include "app/WindowLoop.hpp"
#include "app/makeTemporaryFolder.hpp"
#include "driving/TouchScreen.hpp"
#include "menu/MainUtility.hpp"
#include "platform/audio/openal/OpenAlAudio.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/headless/StopSignals.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/render/gl/GlRenderer.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneOverrides.hpp"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace hh {

namespace {

/// Why the game cannot have a window here, or empty when it may try: a Linux machine
/// without a display server, or SDL asked for a video driver that shows nothing.
std::string noWindowReason() {
#if defined(__linux__)
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
#endif
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
        const std::string_view d = driver;
        if (d == "offscreen" || d == "dummy")
            return "SDL_VIDEODRIVER=" + std::string(d) + " shows no window";
    }
    return {};
}

/// The game in its window until it asks to end or the player closes it.
ExitCode runWindow(const RunOptions& options, ComponentRegistry registry,
                   const std::filesystem::path& assetsDir, std::unique_ptr<GlRenderer> window) {
    EngineConfig config = gameEngineConfig(assetsDir, options.dataDir, 1.0f / 60.0f);
    std::unique_ptr<SdlInput> devices = openDevices(*config.prefs);
    SdlInput* input = devices.get(); // owned by the engine
    config.input = std::move(devices);
    config.audio = openSound(/*speakers=*/true);
    GlRenderer& renderer = *window; // owned by the engine
    config.renderer = std::move(window);
    config.addToRenderFrame = addTerrainViews;
    config.openUrl = openInSystemBrowser; // the player's own run: links open for real
    SceneOverrides device;                // outlives the engine's scenes
    Engine engine(std::move(config), std::move(registry));
    if (options.touch) useTouchScreen(engine, device);
    if (options.dev) useDeveloperKeys(engine, device);
    useSavedSettings(engine);
    useScreenSettings(engine);
    renderer.applyScreen(engine.screen());
    Status loaded = options.scene.empty() ? engine.loadSceneFileNow(options.sceneFile)
                                          : engine.loadSceneNow(options.scene);
    if (!loaded) {
        std::cerr << loaded.error() << "\n";
        return ExitCode::SceneRefused;
    }
    GameWindow gameWindow(renderer, input);
    WindowLoop(engine, gameWindow).run();
    if (const int stop = StopSignals::received())
        std::cout << "hillhaul: " << StopSignals::name(stop) << ": the game ends\n";
    // The store has committed every write; the engine's end destroys the scene (its
    // components' last calls) before the store closes.
    return ExitCode::Done;
}

} // namespace

ExitCode runGame(const RunOptions& options, ComponentRegistry registry,
                 const std::filesystem::path& assetsDir) {
    const bool sceneGiven = !options.scene.empty() || !options.sceneFile.empty();
    RunOptions start = options;
    if (!sceneGiven) {
        auto first = SceneLoader::sceneNameAt(assetsDir, 0);
        if (!first) {
            std::cerr << first.error() << "\n";
            return ExitCode::SceneRefused;
        }
        start.scene = first.value();
    }
    std::string why = noWindowReason();
    if (why.empty()) {
        auto opened = GlRenderer::open(
            {options.width, options.height, options.gles, assetsDir / "shaders", true});
        if (opened)
            return runWindow(start, std::move(registry), assetsDir, std::move(opened.value()));
        why = "no window: " + opened.error();
    }
    if (!sceneGiven) {
        // Nothing to show the game on: the attract demo plays it instead, into a new folder.
        auto folder = makeTemporaryFolder("hillhaul-attract-");
        if (!folder) {
            std::cerr << "hillhaul: " << why << "; and " << folder.error() << "\n";
            return ExitCode::PictureNotWritten;
        }
        std::cout << "hillhaul: " << why << "; playing the attract demo headless instead\n";
        RunOptions demo = options;
        demo.attractDir = folder.value();
        demo.headless = true;
        demo.autodrive = true;
        demo.frames = RunOptions::kAutodriveFrames + RunOptions::kAttractMenuFrames;
        return runHeadless(demo, std::move(registry), assetsDir);
    }
    const std::string name = start.scene.empty() ? start.sceneFile.string() : start.scene;
    std::cout << "hillhaul: " << why << "; running the start scene '" << name
              << "' headless for 60 frames\n";
    start.headless = true;
    start.frames = 60;
    start.speakers = true;
    return runHeadless(start, std::move(registry), assetsDir, Run::Input::Devices);
}

} // namespace hh
