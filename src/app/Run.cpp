/*
 * Takes a headless run from its options to an exit code. runHeadless turns the options into
 * observers, or ends with the refusal's code, and hands both to a Run. There start opens input,
 * sound and, if an observer wants pictures, the renderer, then builds the engine and loads the
 * scene. Only when start returns no code does runFrames step that engine, with the observers
 * called around each frame and able to end the run.
 */
#include "app/Run.hpp"

#include "app/EngineSetup.hpp"
#include "app/TerrainViews.hpp"
#include "driving/TouchScreen.hpp"
#include "menu/MainUtility.hpp"
#include "platform/audio/openal/OpenAlAudio.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/headless/StopSignals.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/render/gl/GlRenderer.hpp"

#include <iostream>

namespace hh {

Run::Run(RunOptions options, RunObserverList observers, Input input)
    : options_(std::move(options)), input_(input), observers_(std::move(observers)) {}

Run::~Run() = default;

ExitCode Run::run(ComponentRegistry registry, const std::filesystem::path& assetsDir) {
    if (auto ended = start(std::move(registry), assetsDir)) return *ended;
    return runFrames();
}

std::optional<ExitCode> Run::start(ComponentRegistry registry,
                                   const std::filesystem::path& assetsDir) {
    EngineConfig config = gameEngineConfig(assetsDir, options_.dataDir, options_.frameTime);
    for (auto& o : observers_)
        o->configure(config);
    config.afterInput = [this](Engine& engine) {
        for (auto& o : observers_)
            o->afterInput(engine);
    };
    // Comes after the configure calls, so an input that an observer has put in the config is kept
    // and the devices stay closed.
    if (input_ == Input::Devices && !config.input) config.input = openDevices(*config.prefs);
    RunBackends backends;
    // A run that records its sound asks for no speakers, even if the options want them.
    std::unique_ptr<OpenAlAudio> audio = openSound(options_.speakers && options_.record.empty());
    backends.mixer = audio.get();
    config.audio = std::move(audio);
    const auto stage = [this](std::string_view name) {
        for (auto& o : observers_)
            o->stageEnded(name);
    };
    stage("store and sound");
    std::optional<std::string_view> pictures;
    // The first observer to name a reason for pictures settles it and the later ones are not
    // asked. If none does, no renderer is opened and renderer_ stays null, which the later steps
    // test.
    for (auto& o : observers_)
        if (!pictures) pictures = o->picturesFor();
    if (pictures) {
        auto opened = GlRenderer::open(
            {options_.width, options_.height, options_.gles, assetsDir / "shaders"});
        if (!opened) {
            std::cerr << "hillhaul: " << *pictures << ": " << opened.error() << "\n";
            return ExitCode::PictureNotWritten;
        }
        // The plain pointer is taken before ownership moves into the config, and from there into
        // the engine.
        renderer_ = opened.value().get();
        backends.renderer = renderer_;
        config.renderer = std::move(opened.value());
        config.addToRenderFrame = addTerrainViews;
        stage("GL context");
    }
    for (auto& o : observers_)
        o->opened(backends);
    engine_ = std::make_unique<Engine>(std::move(config), std::move(registry));
    Engine& engine = *engine_;
    if (options_.touch) useTouchScreen(engine, device_);
    if (options_.dev) useDeveloperKeys(engine, device_);
    if (renderer_) {
        engine.screen().width = options_.width;
        engine.screen().height = options_.height;
    }
    useSavedSettings(engine);
    useScreenSettings(engine);
    // A scene name wins; the scene file is used only when the name is empty.
    Status loaded = options_.scene.empty() ? engine.loadSceneFileNow(options_.sceneFile)
                                           : engine.loadSceneNow(options_.scene);
    if (!loaded) {
        std::cerr << loaded.error() << "\n";
        return ExitCode::SceneRefused;
    }
    stage("engine and scene");
    for (auto& o : observers_)
        o->started(engine);
    return {};
}

bool Run::drawsFrame(int frame) const {
    for (const auto& o : observers_)
        if (o->drawsFrame(frame)) return true;
    return false;
}

ExitCode Run::runFrames() {
    Engine& engine = *engine_;
    const auto done = [this] {
        for (const auto& o : observers_)
            if (o->done()) return true;
        return false;
    };
    // Frames count from 1, so `frames` = 3 runs 1, 2 and 3; with 0 none runs, but the observers
    // still finish.
    for (int frame = 1; frame <= options_.frames && !engine.quitRequested(); ++frame) {
        // A stop signal makes this frame the last, ended as a closed window ends it, and
        // drawn, so that the run's last picture is of where it stopped.
        const int stop = StopSignals::received();
        if (stop) {
            std::cout << "hillhaul: " << StopSignals::name(stop) << ": the run ends at frame "
                      << frame << "\n";
            engine.quit();
        }
        // Only the frames an observer keeps (or times) are drawn.
        if (renderer_) renderer_->setDrawing(stop || drawsFrame(frame));
        for (auto& o : observers_)
            o->beforeFrame(frame);
        engine.runFrame(options_.frameTime);
        // A code returned here ends the run at once: later observers miss this frame's call and no
        // finish follows.
        for (auto& o : observers_)
            if (auto end = o->afterFrame(engine, frame)) return *end;
        if (done()) break;
    }
    // Every end is written, also after one that failed (a chart of a run stopped before it
    // recorded anything leaves the recording and the statistics): the first failure's code
    // is the run's.
    std::optional<ExitCode> failed;
    // `!failed` guards only the assignment, so finish is called on every observer. If the first
    // and third of three fail, the third's code is returned, since it finishes first.
    for (auto o = observers_.rbegin(); o != observers_.rend(); ++o)
        if (auto end = (*o)->finish(engine); end && !failed) failed = end;
    return failed.value_or(ExitCode::Done);
}

ExitCode runHeadless(const RunOptions& options, ComponentRegistry registry,
                     const std::filesystem::path& assetsDir, Run::Input input) {
    // makeRunObservers may change the options, such as the attract demo's start scene, so it gets
    // a copy and the Run takes that same copy.
    RunOptions readied = options;
    auto observers = makeRunObservers(readied, assetsDir);
    if (auto* refused = std::get_if<RunRefusal>(&observers)) {
        std::cerr << refused->message << "\n";
        return refused->code;
    }
    Run run(std::move(readied), std::move(std::get<RunObserverList>(observers)), input);
    return run.run(std::move(registry), assetsDir);
}

} // namespace hh
