/*
 * Holds the running scene together with the services that outlive it, and drives them one frame at
 * a time. A new scene is built completely before the old one is touched, then swapped in at once
 * or parked for the start of the next frame, so a failed load leaves the current scene running. A
 * frame advances the clock, swaps in a parked scene, takes input, runs the component calls,
 * physics and routines, and then hands sound and picture to the backends. Components reach the
 * engine through the context's services, which the constructor fills before the first scene
 * exists.
 */
#include "platform/engine/Engine.hpp"

#include "platform/ads/OfflineAdsService.hpp"
#include "platform/audio/AudioPlayback.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/ApplicationEvents.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/frontend/RenderFrontend.hpp"
#include "platform/render/frontend/RenderSnapshot.hpp"
#include "platform/scene/GuardedCall.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/TemplateLibrary.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/UiDrawBuilder.hpp"
#include "platform/ui/callOverlays.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

/// The offline service's configuration from the assets folder; without the file (a test's
/// own assets) it keeps its defaults, and a damaged file is logged and ignored.
AdsConfig offlineAdsConfig(const std::filesystem::path& assetsDir) {
    std::filesystem::path file = assetsDir / "ads" / "ads.json";
    std::error_code ec;
    // The error_code overload does not throw, so a path that cannot be examined counts as a
    // missing file and gives the defaults without a log line.
    if (!std::filesystem::exists(file, ec)) return {};
    auto config = AdsConfig::loadFile(file);
    if (!config) {
        logLine("Advertising configuration refused, defaults used: " + config.error());
        return {};
    }
    return std::move(config.value());
}

} // namespace

Engine::Engine(EngineConfig config, ComponentRegistry registry)
    : context_(std::move(registry), std::move(config.assetsDir)), prefs_(std::move(config.prefs)),
      input_(std::move(config.input)), openUrl_(std::move(config.openUrl)),
      afterInput_(std::move(config.afterInput)), ads_(std::move(config.ads)),
      fixedFrameTime_(config.fixedFrameTime) {
    // These members are declared after the scene, and the scene is created only at the end of this
    // body, so they are in place before it goes live.
    audio_ = std::move(config.audio);
    renderer_ = std::move(config.renderer);
    addToRenderFrame_ = std::move(config.addToRenderFrame);
    if (!prefs_) prefs_ = std::make_unique<PreferenceStore>(PreferenceStore::inMemory());
    // The folder is read back from the context because config.assetsDir was already moved into it.
    if (!ads_) ads_ = std::make_unique<OfflineAdsService>(offlineAdsConfig(context_.assetsDir()));
    templates_ = std::make_unique<TemplateLibrary>(context_.assetsDir() / "templates");
    context_.services().provide<Engine>(*this);
    context_.services().provide<Screen>(screen_);
    context_.services().provide<QualitySettings>(quality_);
    context_.services().provide<RenderState>(renderState_);
    uiScreen_.setReferenceSize(config.uiReferenceSize);
    context_.services().provide<UiScreen>(uiScreen_);
    context_.services().provide<Overlay>(overlay_);
    context_.services().provide<AudioClipLibrary>(clips_);
    context_.services().provide<Keyboard>(keyboard_);
    context_.services().provide<InputAxes>(axes_);
    context_.services().provide<DrivingKeys>(drivingKeys_);
    context_.services().provide<Accelerometer>(accelerometer_);
    context_.services().provide<PreferenceStore>(*prefs_);
    context_.services().provide<AdsService>(*ads_);
    // An unnamed, empty scene stands in until the first load, so scene() has something to return
    // from the start. It comes last because its components look their services up in the context.
    scene_ = std::make_unique<Scene>(context_, "");
    scene_->goLive();
}

Engine::~Engine() {
    // The scene goes first, while every service is still alive. Left to member destruction, the
    // keyboard, screen and overlay would be gone before it, since they are declared after scene_.
    // The log is flushed last to include lines written during the teardown.
    scene_->destroyAll();
    context_.routines().clear();
    scene_.reset();
    Log::instance().flush();
}

// --- scenes -------------------------------------------------------------------------------

Status Engine::loadSceneNow(std::string_view name) {
    auto file = SceneLoader::sceneFile(assetsDir(), name);
    if (!file) return Status::failure(file.error());
    return loadSceneFileNow(file.value());
}

Status Engine::loadSceneFileNow(const std::filesystem::path& file) {
    auto built = SceneLoader::loadFile(context_, file);
    if (!built) return Status::failure(built.error());
    // Set only once the build has succeeded, and before installScene, which copies it into
    // activeSource_ or, during a frame, into pendingBuiltSource_.
    builtSource_ = {file, {}, {}};
    installScene(std::move(built.value()));
    return {};
}

Status Engine::loadSceneTextNow(std::string_view text, std::string name) {
    auto built = SceneLoader::loadText(context_, text, "scene " + name, name);
    if (!built) return Status::failure(built.error());
    // The empty file path marks this source as text, which is how runFrame chooses between
    // loadText and loadFile on a reload. The text is copied because the caller's view may not live
    // until then.
    builtSource_ = {{}, std::string(text), name};
    installScene(std::move(built.value()));
    return {};
}

bool Engine::loadScene(std::string_view name) {
    auto refused = [&](const std::string& why) {
        logLine("scene: " + std::string(name) + " refused: " + why);
        return false;
    };
    auto file = SceneLoader::sceneFile(assetsDir(), name);
    if (!file) return refused(file.error());
    // Built now, so a bad description is refused while the caller can still hear it; it
    // replaces the current scene at the start of the next frame all the same.
    auto built = SceneLoader::loadFile(context_, file.value());
    if (!built) return refused(built.error());
    logLine("scene: loading " + std::string(name));
    // The latest request wins: this overwrites a scene already waiting and cancels a pending
    // reload. activeSource_ stays as it is until the swap, so a reload asked for meanwhile still
    // means the scene that is running.
    pendingBuilt_ = std::move(built.value());
    pendingBuiltSource_ = {file.value(), {}, {}};
    pendingSource_.reset();
    return true;
}

void Engine::reloadScene() {
    // Only the source is kept here and the build happens in the next runFrame, so a description
    // that has gone bad is reported in the log then, not to this caller.
    pendingSource_ = activeSource_;
    pendingBuilt_.reset();
}

bool Engine::loadScene(int buildIndex) {
    auto name = SceneLoader::sceneNameAt(assetsDir(), buildIndex);
    if (!name) {
        logLine("scene: build index " + std::to_string(buildIndex) + " refused: " + name.error());
        return false;
    }
    return loadScene(name.value());
}

const std::string& Engine::activeSceneName() const {
    return scene_->name();
}

void Engine::installScene(std::unique_ptr<Scene> next) {
    // Never under a running component call: its own scene would go from under it.
    if (inFrame_) {
        pendingBuilt_ = std::move(next);
        pendingBuiltSource_ = builtSource_;
        pendingSource_.reset();
        return;
    }
    replaceScene(std::move(next));
}

void Engine::replaceScene(std::unique_ptr<Scene> next) {
    // The old components are destroyed while scene_ still points to their scene, so anything they
    // call on the way out finds it there.
    scene_->destroyAll();
    // Routines all belong to the old scene's components, which have just been destroyed.
    context_.routines().clear();
    scene_ = std::move(next);
    activeSource_ = builtSource_;
    // The new scene must not run a physics step for time that passed in the old one.
    time().physicsLeftover = 0;
    // Last, so that code run by going live already sees the new scene through the engine and can
    // ask for a reload of the right source.
    scene_->goLive();
}

Ref<SceneObject> Engine::instantiate(std::string_view templateName, Vector3 position,
                                     Quaternion rotation) {
    auto made = templates_->instantiate(*scene_, templateName, position, rotation);
    // Failure is only logged, and the caller gets an empty Ref that it must test before use.
    if (!made) {
        logLine(made.error());
        return {};
    }
    return made.value();
}

Ref<SceneObject> Engine::instantiate(std::string_view templateName) {
    auto made = templates_->instantiate(*scene_, templateName);
    if (!made) {
        logLine(made.error());
        return {};
    }
    return made.value();
}

// --- frames -------------------------------------------------------------------------------

template <class F> void Engine::callAll(Hook hook, std::string_view call, F&& f) {
    // Components added during the calls wait for their start; the list keeps that safe.
    scene_->calls().walk(hook, [&](Component& c) { callGuarded(c, call, [&] { f(c); }); });
}

void Engine::runFrame(float realSeconds) {
    Time& clock = time();
    // A long stall counts as at most kMaxFrameTime, which also bounds the number of physics steps
    // below. Negative time counts as zero. With a time scale of 0.5, a real frame of 0.02 s adds
    // 0.01 s of game time.
    float real = std::clamp(realSeconds, 0.0f, Time::kMaxFrameTime);
    clock.frame += 1;
    clock.realFrameTime = real;
    clock.lastFrameTime = real * clock.timeScale;
    clock.gameTime += clock.lastFrameTime;

    // 1. A scene asked for during the last frame replaces the current one.
    if (pendingBuilt_) {
        // replaceScene takes activeSource_ from builtSource_, so the parked source has to be put
        // back first; another build may have changed it since.
        builtSource_ = pendingBuiltSource_;
        replaceScene(std::move(pendingBuilt_));
    }
    if (pendingSource_) {
        // The request is taken out before the build, so a description that fails is logged once
        // and not tried again every frame.
        SceneSource source = std::move(*pendingSource_);
        pendingSource_.reset();
        auto built =
            source.file.empty()
                ? SceneLoader::loadText(context_, source.text, "scene " + source.name, source.name)
                : SceneLoader::loadFile(context_, source.file);
        if (built) {
            builtSource_ = std::move(source);
            replaceScene(std::move(built.value()));
        } else {
            logLine(built.error());
        }
    }
    // From here until the queued objects are destroyed, installScene parks scenes instead of
    // swapping them. The swaps above call replaceScene directly and are not affected.
    inFrame_ = true;

    // 1b. The advertising service's callbacks, between the frames, on this thread.
    ads_->deliver(real);

    // 2. Input, with what happened to the application itself: a closed window ends the run
    // after this frame; a pause or resume is called on the components once input is in.
    keyboard_.beginFrame();
    ApplicationEvents application;
    if (input_)
        input_->poll({keyboard_, accelerometer_, pointers_, &axes_, &application}, clock.frame);
    // This only sets a flag. The frame runs to its end, and step() checks the flag before starting
    // another.
    if (application.quit) quit();
    if (application.paused) setApplicationPaused(*application.paused);
    // Runs after the poll so the axes follow this frame's keys. It gets game time, so a time scale
    // of 0 passes zero seconds.
    axes_.update(keyboard_, clock.lastFrameTime, drivingKeys_);
    if (renderer_)
        renderer_->applyScreen(screen_);
    else
        screen_.applyPending();
    // The screen size is settled just above, and the layout must match it before pointer samples
    // are tested against it.
    fitUiToView();
    // Runs before the two deliveries below, so a press or a pause that a script adds here arrives
    // in this same frame.
    if (afterInput_) afterInput_(*this);
    deliverApplicationPause();
    deliverPointers();

    // 3. Start calls, for everything that has not started (also what the last frame made).
    scene_->calls().startDue([](Component& c) { callGuarded(c, "start", [&] { c.onStart(); }); });

    // 4. Physics: fixed steps of game time.
    clock.physicsLeftover += clock.lastFrameTime;
    // A frame shorter than a step may run no step, and a long one several; the remainder carries
    // over to the next frame. At time scale 0 nothing is added, so physics stands still.
    while (clock.physicsLeftover >= Time::kPhysicsStep) {
        clock.physicsLeftover -= Time::kPhysicsStep;
        clock.inPhysicsStep = true;
        callAll(Hook::PhysicsStep, "physics step", [](Component& c) { c.onPhysicsStep(); });
        scene_->stepSystems(Time::kPhysicsStep);
        clock.inPhysicsStep = false;
    }

    // 5. Frame calls.
    callAll(Hook::Frame, "frame", [](Component& c) { c.onFrame(); });
    // 6. Routines waiting for game seconds or the next frame.
    context_.routines().resume(false);
    // 7. After-frame calls.
    callAll(Hook::AfterFrame, "after frame", [](Component& c) { c.onAfterFrame(); });
    // 8. Rendering: the systems' work before drawing (interpolated poses), then one draw list
    // per enabled camera with the visibility reports and camera calls made from them; the
    // overlay is drawn over it all.
    scene_->systemsBeforeRender();
    scene_->system<RenderFrontend>().present(*scene_);
    presentAudio();
    overlay_.beginFrame();
    callOverlays(*scene_);
    presentFrame();
    // 9. End of frame.
    context_.routines().resume(true);
    // Objects queued for destruction during the frame stay in the scene through drawing and the
    // end-of-frame routines, and go only now.
    scene_->destroyQueued();
    inFrame_ = false;
    Log::instance().endFrame();
}

void Engine::deliverPointers() {
    auto samples = pointers_.take();
    if (samples.empty()) return;
    auto& router = scene_->system<PointerRouter>();
    for (const PointerInput::Sample& s : samples) {
        // A backend's garbage is dropped here, so no element ever sees a non-finite point.
        if (!std::isfinite(s.position.x) || !std::isfinite(s.position.y)) continue;
        switch (s.phase) {
        case PointerInput::Phase::Press:
            router.press(s.id, s.position);
            break;
        case PointerInput::Phase::Move:
            router.move(s.id, s.position);
            break;
        case PointerInput::Phase::Release:
            router.release(s.id, s.position);
            break;
        }
    }
}

void Engine::deliverApplicationPause() {
    if (!pausePending_) return;
    const bool paused = *pausePending_;
    // Cleared before the calls, so a change requested by a component inside them is kept for the
    // next delivery. Only the last request counts: a pause and a resume between two deliveries
    // cancel out, and no call is made.
    pausePending_.reset();
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    callAll(Hook::ApplicationPause, paused ? "application pause" : "application resume",
            [paused](Component& c) { c.onApplicationPause(paused); });
}

void Engine::fitUiToView() {
    const Ref<Camera> camera = Camera::main(*scene_);
    // Without a main camera the aspect is 0, which stands for the whole screen.
    uiScreen_.setViewAspect(camera ? camera->aspect : 0);
}

void Engine::presentFrame() {
    fitUiToView(); // the frame's calls may have changed the camera's shape
    if (!renderer_) return;
    RenderFrame frame =
        takeRenderFrame(*scene_, scene_->system<RenderFrontend>().drawLists(), screen_, quality_);
    frame.ui = buildUiDrawList(*scene_, overlay_);
    if (addToRenderFrame_) addToRenderFrame_(*scene_, frame);
    renderer_->present(frame);
}

void Engine::presentAudio() {
    if (!audio_) return;
    AudioFrame frame;
    // Sound gets real time, so it can go on while game time is frozen; the listener's velocity
    // below is in game time.
    frame.realSeconds = time().realFrameTime;
    frame.masterVolume = audioMix_.masterVolume;
    frame.effectsVolume = audioMix_.effectsVolume;
    if (Ref<Camera> camera = Camera::main(*scene_)) {
        const Transform& t = camera->transform();
        frame.listener.position = t.position();
        frame.listener.rotation = t.rotation();
        // The stored position must come from the frame just before, or the difference would span
        // several frames. The second test avoids dividing by zero when the game is frozen. Moving
        // 0.5 units in 0.02 s of game time gives 25 units per second.
        if (listenerFrame_ + 1 == time().frame && time().lastFrameTime > 0)
            frame.listener.velocity =
                (frame.listener.position - listenerPosition_) / time().lastFrameTime;
        listenerPosition_ = frame.listener.position;
        listenerFrame_ = time().frame;
    }
    scene_->system<AudioPlayback>().snapshot(frame);
    audio_->present(frame);
}

void Engine::step(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i)
        runFrame(fixedFrameTime_);
}

void Engine::simulate(float realSeconds) {
    // Rounds up to whole frames: at 1/60 s per frame, 0.02 s is 1.2 frames and runs 2. The small
    // subtraction keeps a quotient that rounding left just above a whole number from costing an
    // extra frame.
    int frames = static_cast<int>(std::ceil(realSeconds / fixedFrameTime_ - 1e-4f));
    step(frames);
}

void Engine::setTimeScale(float scale) {
    // Negative scales become 0, so game time cannot run backwards.
    time().timeScale = std::max(0.0f, scale);
}

// --- services -----------------------------------------------------------------------------

void Engine::openUrl(std::string_view url) {
    // Compares without regard to case by lowering only the address, so the prefixes passed in must
    // be lower case.
    auto startsWith = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    bool web =
        (startsWith("http://") && url.size() > 7) || (startsWith("https://") && url.size() > 8);
    // Refuses control characters. The cast keeps bytes from 0x80 up from comparing as negative
    // where char is signed.
    bool clean = std::none_of(url.begin(), url.end(), [](char ch) {
        return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f;
    });
    if (!web || !clean) {
        logLine("Refused to open '" + std::string(url) +
                "': only http and https addresses are opened");
        return;
    }
    if (openUrl_)
        openUrl_(std::string(url));
    else
        logLine("Open in browser: " + std::string(url));
}

Engine& Component::engine() const {
    return scene().context().services().get<Engine>();
}

} // namespace hh
