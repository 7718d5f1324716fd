#include "platform/app/App.hpp"

#include "platform/app/AutoDriver.hpp"
#include "platform/app/HeadlessScripts.hpp"
#include "platform/app/RunStats.hpp"
#include "platform/app/SystemBrowser.hpp"
#include "platform/app/TerrainViews.hpp"
#include "platform/audio/openal/OpenAlAudio.hpp"
#include "platform/audio/sndfile/SoundFileSamples.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/KeyScript.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/prefs/DataFolder.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/render/gl/GlRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "progress/ProgressKeys.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace hh {

namespace {

/// Prints where an object is and how fast it moves, once a second of game time.
class Tracer {
public:
    explicit Tracer(std::string name) : name_(std::move(name)) {}

    void afterFrame(Engine& engine) {
        Ref<SceneObject> o = engine.scene().find(name_);
        if (!o) o = engine.scene().findWithTag(name_);
        if (!o) {
            last_.reset();
            return;
        }
        Vector3 p = o->transform().position();
        float dt = engine.time().lastFrameTime;
        if (last_ && dt > 0) speed_ = distance(p, *last_) / dt;
        last_ = p;
        double t = engine.time().gameTime;
        if (std::floor(t + 1e-6) <= printed_) return;
        printed_ = std::floor(t + 1e-6);
        char line[200];
        std::snprintf(line, sizeof line,
                      "trace t=%.0f %s position (%.2f, %.2f, %.2f) speed %.2f m/s", printed_,
                      o->name().c_str(), p.x, p.y, p.z, speed_);
        logLine(line);
    }

private:
    std::string name_;
    std::optional<Vector3> last_;
    float speed_ = 0;
    double printed_ = 0;
};

EngineConfig makeConfig(const std::filesystem::path& assetsDir,
                        const std::optional<std::filesystem::path>& dataDir, float frameTime) {
    EngineConfig config;
    config.assetsDir = assetsDir;
    config.prefs = std::make_unique<PreferenceStore>(
        PreferenceStore::openFile(dataFolder(dataDir) / kPreferenceFileName));
    config.fixedFrameTime = frameTime;
    return config;
}

/// The real devices, with the player's key bindings; none (logged) where SDL cannot start.
std::unique_ptr<InputBackend> openDevices(const PreferenceStore& store) {
    SdlInput::Settings settings;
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
    audio.loopback = !options.speakers || !options.record.empty();
    audio.captureSeconds = 1;
    auto opened = OpenAlAudio::open(audio);
    if (!opened) {
        logLine("Audio: " + opened.error() + "; the game runs silent");
        return nullptr;
    }
    if (!options.record.empty()) opened.value()->keepAll(true);
    return std::move(opened.value());
}

int run(const RunOptions& options, ComponentRegistry registry,
        const std::filesystem::path& assetsDir, bool devices) {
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
    scripts.value()->install(config);
    AutoDriver* driver = nullptr; // owned by the engine, as its input
    if (options.autodrive) {
        auto made = std::make_unique<AutoDriver>();
        driver = made.get();
        config.input = std::move(made);
    }
    if (devices && !config.input) config.input = openDevices(*config.prefs);
    std::unique_ptr<OpenAlAudio> audio = openAudio(options);
    OpenAlAudio* mixer = audio.get(); // owned by the engine
    config.audio = std::move(audio);
    if (stats) stats->endStage("store and sound");
    GlRenderer* renderer = nullptr; // owned by the engine
    if (!options.screenshot.empty()) {
        auto opened =
            GlRenderer::open({options.width, options.height, options.gles, assetsDir / "shaders"});
        if (!opened) {
            std::cerr << "hillhaul: --screenshot: " << opened.error() << "\n";
            return 5;
        }
        renderer = opened.value().get();
        config.renderer = std::move(opened.value());
        config.addToRenderFrame = addTerrainViews;
        if (stats) stats->endStage("GL context");
    }
    Engine engine(std::move(config), std::move(registry));
    if (renderer) {
        engine.screen().width = options.width;
        engine.screen().height = options.height;
        // Only the last frame is kept: the others need not be drawn, but for --stats.
        renderer->setDrawing(stats || options.frames <= 1);
        renderer->setTimed(stats.has_value());
    }
    engine.audioMix().masterVolume = savedVolume(engine.prefs(), keys::kHhMasterVolume);
    engine.audioMix().effectsVolume = savedVolume(engine.prefs(), keys::kHhEffectsVolume);
    Status loaded = options.scene.empty() ? engine.loadSceneFileNow(options.sceneFile)
                                          : engine.loadSceneNow(options.scene);
    if (!loaded) {
        std::cerr << loaded.error() << "\n";
        return 3;
    }
    if (stats) stats->endStage("engine and scene");
    std::optional<Tracer> tracer;
    if (!options.trace.empty()) tracer.emplace(options.trace);
    if (driver) driver->attach(engine);
    for (int i = 0; i < options.frames && !engine.quitRequested(); ++i) {
        if (renderer) renderer->setDrawing(stats || i + 1 == options.frames);
        const auto frameStart = std::chrono::steady_clock::now();
        engine.runFrame(options.frameTime);
        if (stats) {
            const GlRenderer::Stats drawn = renderer ? renderer->stats() : GlRenderer::Stats{};
            stats->addFrame(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart)
                    .count(),
                drawn.presentSeconds, drawn.drawCalls, drawn.triangles, drawn.views);
        }
        if (tracer) tracer->afterFrame(engine);
        scripts.value()->afterFrame(engine);
        if (driver && driver->done()) break;
    }
    if (driver) std::cout << driver->resultLine() << "\n";
    if (renderer && !engine.quitRequested() && !renderer->drewLastFrame()) {
        // The run ended early (the autopilot finished): draw the frame it ended on.
        renderer->setDrawing(true);
        engine.runFrame(options.frameTime);
    }
    if (renderer) {
        Status written = renderer->writePng(options.screenshot);
        if (!written) {
            std::cerr << "hillhaul: --screenshot: " << written.error() << "\n";
            return 5;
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

} // namespace

int runHeadless(const RunOptions& options, ComponentRegistry registry,
                const std::filesystem::path& assetsDir) {
    return run(options, std::move(registry), assetsDir, false);
}

int runGame(ComponentRegistry registry, const std::filesystem::path& assetsDir) {
    auto start = SceneLoader::sceneNameAt(assetsDir, 0);
    if (!start) {
        std::cerr << start.error() << "\n";
        return 3;
    }
    std::cout << "hillhaul: there is no window yet; running the start scene '" << start.value()
              << "' headless for 60 frames\n";
    RunOptions options;
    options.headless = true;
    options.scene = start.value();
    options.frames = 60;
    options.speakers = true;
    return run(options, std::move(registry), assetsDir, true);
}

} // namespace hh
