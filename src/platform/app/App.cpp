/*
 * Runs the game either headless for a bounded number of frames or in a window, and turns the
 * outcome into a process exit code. Both paths fill an EngineConfig with preferences, input, sound
 * and renderer, move it into an Engine, load the scene and then run frames; the headless path also
 * writes the pictures, sound, chart and statistics asked for. Raw pointers to parts moved into the
 * engine are kept for later use, so they hold only while that engine lives. Where no window can be
 * had, the windowed start falls back to the headless path.
 */
#include "platform/app/App.hpp"

#include "input/TouchScreen.hpp"
#include "level/run/RunChart.hpp"
#include "level/run/RunRecorder.hpp"
#include "platform/app/AttractDemo.hpp"
#include "platform/app/AutoDriver.hpp"
#include "platform/app/GameWindow.hpp"
#include "platform/app/HeadlessScripts.hpp"
#include "platform/app/RunStats.hpp"
#include "platform/app/SystemBrowser.hpp"
#include "platform/app/TerrainViews.hpp"
#include "platform/app/Tracer.hpp"
#include "platform/app/WindowLoop.hpp"
#include "platform/audio/openal/OpenAlAudio.hpp"
#include "platform/audio/sndfile/SoundFileSamples.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/KeyScript.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/prefs/DataFolder.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/render/gl/GlRenderer.hpp"
#include "platform/render/gl/PngFile.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneOverrides.hpp"
#include "progress/ProgressKeys.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace hh {

namespace {

/// A new folder under the system's temporary folder, named from `prefix`; empty (with why
/// in `error`) when it cannot be made.
std::filesystem::path newTempFolder(const std::string& prefix, std::string& error) {
    std::error_code ec;
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string.
    // When the temporary folder itself cannot be found, the test below stops at ec and mkdtemp is
    // not called.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
    if (ec || !mkdtemp(pattern.data())) {
        error = "cannot make a folder under the temporary folder";
        return {};
    }
    return pattern;
}

/// A folder removed with everything in it when this goes (the attract demo's progress).
struct RemovedFolder {
    // Empty means there is nothing to remove, which is how it stays when the player's own data
    // folder is in use.
    std::filesystem::path path;
    RemovedFolder() = default;
    // A copy would delete the same folder a second time, and while the first owner still used it.
    RemovedFolder(const RemovedFolder&) = delete;
    RemovedFolder& operator=(const RemovedFolder&) = delete;
    ~RemovedFolder() {
        // With an error code, remove_all reports a failed removal there instead of throwing a
        // filesystem_error out of the destructor.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// Sets up what the headless and the window run have in common. Input, sound and renderer stay
// unset here and are added by the caller before the engine takes the config.
EngineConfig makeConfig(const std::filesystem::path& assetsDir,
                        const std::optional<std::filesystem::path>& dataDir, float frameTime) {
    EngineConfig config;
    config.assetsDir = assetsDir;
    config.prefs = std::make_unique<PreferenceStore>(
        PreferenceStore::openFile(dataFolder(dataDir) / kPreferenceFileName));
    config.fixedFrameTime = frameTime;
    config.uiReferenceSize = kUiReferenceSize;
    return config;
}

/// The real devices, with the player's key bindings; none (logged) where SDL cannot start.
std::unique_ptr<SdlInput> openDevices(const PreferenceStore& store) {
    SdlInput::Settings settings;
    // The bindings come from the saved preferences, so the store must be open before the devices
    // are.
    settings.bindings = readInputBindings(store);
    auto opened = SdlInput::open(settings);
    if (!opened) {
        logLine(opened.error());
        return nullptr;
    }
    return std::move(opened.value());
}

/// The sound backend: the device for the game's own run, the loopback mixer otherwise; none
/// (a silent run, one log line) when OpenAL cannot open either.
std::unique_ptr<OpenAlAudio> openAudio(const RunOptions& options) {
    OpenAlOptions audio;
    // A recording forces the loopback mixer even when speakers are wanted: speakers = true with a
    // record file gives !true || true, which is true. Without a record file, speakers = true gives
    // false and the device is opened.
    audio.loopback = !options.speakers || !options.record.empty();
    audio.captureSeconds = 1;
    auto opened = OpenAlAudio::open(audio);
    if (!opened) {
        logLine("Audio: " + opened.error() + "; the game runs silent");
        return nullptr;
    }
    // Turned on before any frame runs, because the recording is written from allMixed() only after
    // the last frame.
    if (!options.record.empty()) opened.value()->keepAll(true);
    return std::move(opened.value());
}

/// The chart of the run the scene's recorder holds, as a PNG.
Status writeRunChart(Engine& engine, const std::filesystem::path& file) {
    Ref<RunRecorder> recorder = engine.scene().findComponent<RunRecorder>();
    // A missing recorder and a recorder without steps are refused alike, so a chart is never drawn
    // from an empty recording.
    if (!recorder || recorder->recording().steps.empty())
        return Status::failure("the scene '" + engine.activeSceneName() +
                               "' recorded no run (it has no RunRecorder)");
    const RunChart chart = RunChart::draw(recorder->recording(), 800, 450);
    return writePngFile(file, chart.width, chart.height, chart.rgba);
}

// Plays a scene for at most options.frames frames and then writes the outputs. Returns 0 when all
// went well, 1 for a failed chart, 2 for a refused script, 3 for a scene that cannot be found or
// loaded, 4 for a failed recording, 5 for a folder, renderer or picture that failed, and 6 when
// the attract demo reports a failure.
int run(const RunOptions& given, ComponentRegistry registry, const std::filesystem::path& assetsDir,
        bool devices) {
    // A copy, because the attract demo replaces the scene and may replace the data folder.
    RunOptions options = given;
    std::optional<AttractDemo> attract;
    RemovedFolder attractProgress; // made before the engine, so removed after it
    if (!options.attractDir.empty()) {
        auto first = SceneLoader::sceneNameAt(assetsDir, 0);
        if (!first) {
            std::cerr << first.error() << "\n";
            return 3;
        }
        // The demo starts from the first scene of the list, whatever scene the options named.
        options.scene = first.value();
        std::error_code made;
        std::filesystem::create_directories(options.attractDir, made);
        if (made) {
            std::cerr << "hillhaul: --attract: cannot make the folder '"
                      << options.attractDir.string() << "': " << made.message() << "\n";
            return 5;
        }
        // Without a data folder of its own the demo gets a new, empty one, so it neither reads nor
        // changes the player's saved progress. A folder given by the caller is used as it is and
        // is not removed at the end.
        if (!options.dataDir) {
            std::string why;
            attractProgress.path = newTempFolder("hillhaul-attract-progress-", why);
            if (attractProgress.path.empty()) {
                std::cerr << "hillhaul: --attract: " << why << "\n";
                return 5;
            }
            options.dataDir = attractProgress.path;
        }
        attract.emplace(options.attractDir);
        std::cout << "screenshots: " << options.attractDir.string() << std::endl;
    }
    std::optional<RunStats> stats;
    if (options.stats) stats.emplace();
    EngineConfig config = makeConfig(assetsDir, options.dataDir, options.frameTime);
    if (!options.keys.empty()) {
        auto script = KeyScript::parse(options.keys);
        if (!script) {
            std::cerr << "hillhaul: --keys: " << script.error() << "\n";
            return 2;
        }
        config.input = std::make_unique<KeyScript>(std::move(script.value()));
    }
    auto scripts = HeadlessScripts::make(options);
    if (!scripts) {
        std::cerr << "hillhaul: " << scripts.error() << "\n";
        return 2;
    }
    // This has to come before the attract hook below, which wraps whatever afterInput the config
    // holds at that point.
    scripts.value()->install(config);
    if (attract) {
        // The earlier hook is moved into the lambda before the new one is assigned, so both run
        // each frame, the scripts' first. Capturing attract by reference holds because it is
        // declared before the engine and so outlives it.
        config.afterInput = [ui = std::move(config.afterInput), &attract](Engine& engine) {
            if (ui) ui(engine);
            attract->afterInput(engine);
        };
    }
    AutoDriver* driver = nullptr; // owned by the engine, as its input
    if (options.autodrive) {
        auto made = std::make_unique<AutoDriver>();
        // The pointer is taken before the move, which leaves made empty. Assigning the input here
        // also replaces a key script set above.
        driver = made.get();
        config.input = std::move(made);
    }
    // Real devices are opened only when neither a key script nor the autopilot has taken the
    // input. If SDL cannot start, the input stays empty and the run goes on.
    if (devices && !config.input) config.input = openDevices(*config.prefs);
    std::unique_ptr<OpenAlAudio> audio = openAudio(options);
    // Null when no sound backend could be opened; the run goes on silently, and only a recording
    // has to check for it.
    OpenAlAudio* mixer = audio.get(); // owned by the engine
    config.audio = std::move(audio);
    if (stats) stats->endStage("store and sound");
    GlRenderer* renderer = nullptr; // owned by the engine
    const bool shot = !options.screenshot.empty();
    const int every = options.screenshotEvery;
    if (shot || every > 0 || attract) {
        // Names the option that made a renderer necessary, for the error message. With several in
        // use, --screenshot comes first, then --screenshot-every.
        const char* option = shot ? "--screenshot" : every > 0 ? "--screenshot-every" : "--attract";
        std::error_code made;
        if (every > 0) std::filesystem::create_directories(options.screenshotDir, made);
        // The code is still clear when no folder was asked for, so this test fails only after a
        // real attempt.
        if (made) {
            std::cerr << "hillhaul: --screenshot-every: cannot make the folder '"
                      << options.screenshotDir.string() << "': " << made.message() << "\n";
            return 5;
        }
        auto opened =
            GlRenderer::open({options.width, options.height, options.gles, assetsDir / "shaders"});
        if (!opened) {
            std::cerr << "hillhaul: " << option << ": " << opened.error() << "\n";
            return 5;
        }
        renderer = opened.value().get();
        config.renderer = std::move(opened.value());
        config.addToRenderFrame = addTerrainViews;
        if (stats) stats->endStage("GL context");
    }
    // Only the frames kept are drawn: the last for --screenshot, every K-th for
    // --screenshot-every (frames count from 1), those the attract demo names.
    const auto drawn = [&](int frame) {
        return (shot && frame == options.frames) || (every > 0 && frame % every == 0) ||
               (attract && attract->nextShot());
    };
    // The engine now owns the input, sound and renderer. It is declared after the objects its
    // hooks refer to, so it is destroyed before them.
    Engine engine(std::move(config), std::move(registry));
    SceneOverrides overrides;
    if (options.touch) useTouchScreen(engine, overrides);
    if (renderer) {
        // The size is set before the scene is loaded, so code that reads the screen while loading
        // already finds the size of the picture.
        engine.screen().width = options.width;
        engine.screen().height = options.height;
        // Only the frames kept are drawn, but for --stats, which times every frame.
        renderer->setDrawing(stats || drawn(1));
        renderer->setTimed(stats.has_value());
    }
    engine.audioMix().masterVolume = savedVolume(engine.prefs(), keys::kHhMasterVolume);
    engine.audioMix().effectsVolume = savedVolume(engine.prefs(), keys::kHhEffectsVolume);
    // A scene name takes precedence; the scene file is used only when the name is empty.
    Status loaded = options.scene.empty() ? engine.loadSceneFileNow(options.sceneFile)
                                          : engine.loadSceneNow(options.scene);
    if (!loaded) {
        std::cerr << loaded.error() << "\n";
        return 3;
    }
    if (stats) stats->endStage("engine and scene");
    std::optional<Tracer> tracer;
    if (!options.trace.empty()) tracer.emplace(options.trace);
    // The driver was made before the engine existed, so it gets its engine only now, with the
    // scene loaded.
    if (driver) driver->attach(engine);
    // i counts from 0 while frames are numbered from 1, hence the i + 1 below. With frames = 0 the
    // body never runs, but the outputs after the loop are still handled.
    for (int i = 0; i < options.frames && !engine.quitRequested(); ++i) {
        if (renderer) renderer->setDrawing(stats || drawn(i + 1));
        const auto frameStart = std::chrono::steady_clock::now();
        engine.runFrame(options.frameTime);
        if (stats) {
            const GlRenderer::Stats cost = renderer ? renderer->stats() : GlRenderer::Stats{};
            // The time covers runFrame and the reading of the renderer's figures. Writing pictures
            // comes later and does not count towards the frame.
            stats->addFrame(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart)
                    .count(),
                cost.presentSeconds, cost.drawCalls, cost.triangles, cost.views);
        }
        // The same condition made drawn() true for this frame, so there is a picture to write.
        // With every = 30 the first one comes at i = 29 and is named frame-00030.png. The renderer
        // is set whenever every is above 0.
        if (every > 0 && (i + 1) % every == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%05d.png", i + 1);
            Status written = renderer->writePng(options.screenshotDir / name);
            if (!written) {
                std::cerr << "hillhaul: --screenshot-every: " << written.error() << "\n";
                return 5;
            }
        }
        if (attract) {
            if (const auto& file = attract->nextShot()) {
                // The renderer is not null here, since an attract run opens one like a screenshot
                // run does.
                Status written = renderer->writePng(*file);
                if (!written) {
                    std::cerr << "hillhaul: --attract: " << written.error() << "\n";
                    return 5;
                }
            }
            attract->afterFrame(engine);
            if (!attract->failure().empty()) {
                std::cout << attract->failure() << "\n";
                return 6;
            }
        }
        if (tracer) tracer->afterFrame(engine);
        scripts.value()->afterFrame(engine);
        // Checked last, so the tracer and the scripts have also seen the frame on which the driver
        // finished.
        if (driver && driver->done()) break;
    }
    if (driver) std::cout << driver->resultLine() << "\n";
    if (attract && !engine.quitRequested()) {
        // The picture of where the run ended.
        renderer->setDrawing(true);
        engine.runFrame(options.frameTime);
        Status written = renderer->writePng(attract->finalShot());
        if (!written) {
            std::cerr << "hillhaul: --attract: " << written.error() << "\n";
            return 5;
        }
    }
    // With frames = 100 and an autopilot done on frame 40, frame 40 was not drawn, so one more
    // frame is run with drawing on. Where the last frame was drawn anyway, as with --stats, no
    // extra frame is needed.
    if (shot && !engine.quitRequested() && !renderer->drewLastFrame()) {
        // The run ended early (the autopilot finished): draw the frame it ended on.
        renderer->setDrawing(true);
        engine.runFrame(options.frameTime);
    }
    if (shot) {
        Status written = renderer->writePng(options.screenshot);
        if (!written) {
            std::cerr << "hillhaul: --screenshot: " << written.error() << "\n";
            return 5;
        }
    }
    if (!options.chart.empty()) {
        // The recorder is looked up in the scene, so the chart has to be written while the engine
        // still holds it.
        if (Status written = writeRunChart(engine, options.chart); !written) {
            std::cerr << "hillhaul: --chart: " << written.error() << "\n";
            return 1;
        }
    }
    if (!options.record.empty()) {
        if (!mixer) {
            std::cerr << "hillhaul: --record: no sound was mixed\n";
            return 4;
        }
        Status written = writeStereoFile(options.record, mixer->allMixed(), mixer->sampleRate());
        if (!written) {
            std::cerr << "hillhaul: --record: " << written.error() << "\n";
            return 4;
        }
    }
    if (stats)
        std::cout << stats->report(renderer ? options.width : 0, renderer ? options.height : 0,
                                   peakResidentKilobytes());
    return 0;
}

/// Why the game cannot have a window here, or empty when it may try: a Linux machine
/// without a display server, or SDL asked for a video driver that shows nothing.
std::string noWindowReason() {
#if defined(__linux__)
    // A variable that is set but empty counts as not set.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
#endif
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
        const std::string_view d = driver;
        // Only these two exact names rule a window out; with another driver name the attempt is
        // made and SDL decides.
        if (d == "offscreen" || d == "dummy")
            return "SDL_VIDEODRIVER=" + std::string(d) + " shows no window";
    }
    return {};
}

/// The game in its window until it asks to end or the player closes it.
int runWindow(const RunOptions& options, ComponentRegistry registry,
              const std::filesystem::path& assetsDir, std::unique_ptr<GlRenderer> window) {
    // The window run uses a fixed frame time of 1/60 second; options.frameTime applies to headless
    // runs only.
    EngineConfig config = makeConfig(assetsDir, options.dataDir, 1.0f / 60.0f);
    std::unique_ptr<SdlInput> devices = openDevices(*config.prefs);
    // Null when the devices could not be opened, and GameWindow is then given that null pointer.
    SdlInput* input = devices.get(); // owned by the engine
    config.input = std::move(devices);
    RunOptions sound = options;
    sound.speakers = true;
    config.audio = openAudio(sound);
    // The reference stays valid after the move below, because moving a unique_ptr does not move
    // the object it points to.
    GlRenderer& renderer = *window; // owned by the engine
    config.renderer = std::move(window);
    config.addToRenderFrame = addTerrainViews;
    config.openUrl = openInSystemBrowser; // the player's own run: links open for real
    Engine engine(std::move(config), std::move(registry));
    SceneOverrides overrides;
    if (options.touch) useTouchScreen(engine, overrides);
    engine.audioMix().masterVolume = savedVolume(engine.prefs(), keys::kHhMasterVolume);
    engine.audioMix().effectsVolume = savedVolume(engine.prefs(), keys::kHhEffectsVolume);
    // The window's screen is applied before the scene loads, as the headless run does with its
    // picture size.
    renderer.applyScreen(engine.screen());
    Status loaded = options.scene.empty() ? engine.loadSceneFileNow(options.sceneFile)
                                          : engine.loadSceneNow(options.scene);
    if (!loaded) {
        std::cerr << loaded.error() << "\n";
        return 3;
    }
    // Declared after the engine and so destroyed before it, since it uses the renderer and input
    // the engine owns.
    GameWindow gameWindow(renderer, input);
    WindowLoop(engine, gameWindow).run();
    // The store has committed every write; the engine's end destroys the scene (its
    // components' last calls) before the store closes.
    return 0;
}

} // namespace

int runHeadless(const RunOptions& options, ComponentRegistry registry,
                const std::filesystem::path& assetsDir) {
    return run(options, std::move(registry), assetsDir, false);
}

int runGame(const RunOptions& options, ComponentRegistry registry,
            const std::filesystem::path& assetsDir) {
    // Remembered from the options as given, since start.scene is filled in below. It decides which
    // headless run replaces a missing window.
    const bool sceneGiven = !options.scene.empty() || !options.sceneFile.empty();
    RunOptions start = options;
    if (start.scene.empty() && start.sceneFile.empty()) {
        auto first = SceneLoader::sceneNameAt(assetsDir, 0);
        if (!first) {
            std::cerr << first.error() << "\n";
            return 3;
        }
        start.scene = first.value();
    }
    std::string why = noWindowReason();
    if (why.empty()) {
        auto opened = GlRenderer::open(
            {options.width, options.height, options.gles, assetsDir / "shaders", true});
        // The registry is moved only on this path, which returns at once. When the window fails to
        // open, it is still whole for the headless runs below.
        if (opened)
            return runWindow(start, std::move(registry), assetsDir, std::move(opened.value()));
        why = "no window: " + opened.error();
    }
    if (!sceneGiven) {
        // Nothing to show the game on: the attract demo plays it instead, into a new folder.
        RunOptions demo = options;
        std::string error;
        // This folder is not removed at the end, as the demo's pictures are its result.
        demo.attractDir = newTempFolder("hillhaul-attract-", error);
        if (demo.attractDir.empty()) {
            std::cerr << "hillhaul: " << why << "; and " << error << "\n";
            return 5;
        }
        std::cout << "hillhaul: " << why << "; playing the attract demo headless instead\n";
        demo.headless = true;
        demo.autodrive = true;
        // The frame limit covers the drive plus the menu frames around it; the loop in run() stops
        // earlier once the driver is done.
        demo.frames = RunOptions::kAutodriveFrames + RunOptions::kAttractMenuFrames;
        return run(demo, std::move(registry), assetsDir, false);
    }
    const std::string name = start.scene.empty() ? start.sceneFile.string() : start.scene;
    std::cout << "hillhaul: " << why << "; running the start scene '" << name
              << "' headless for 60 frames\n";
    start.headless = true;
    start.frames = 60;
    start.speakers = true;
    // Unlike the demo, this run may open the real input devices, and the sound goes to the
    // speakers unless it is being recorded.
    return run(start, std::move(registry), assetsDir, true);
}

} // namespace hh
