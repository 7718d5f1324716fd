/*
 * Runs one current scene frame by frame: it advances time, polls input, makes the component calls,
 * steps physics, resumes routines and lets the systems render. Scenes asked for during a frame are
 * parked in pendingScene_ or pendingBuilt_ and taken up at the start of the next runFrame, so none
 * is replaced under its own calls. A suspended routine is owned through its handle in routines_,
 * and one executing a step is tracked in running_, so stopping has to deal with both. A failed
 * load leaves the current scene in place.
 */
#include "platform/scene/Engine.hpp"

#include "platform/core/Log.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/TemplateLibrary.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

Engine::Engine(EngineConfig config, ComponentRegistry registry)
    : assetsDir_(std::move(config.assetsDir)), prefs_(std::move(config.prefs)),
      input_(std::move(config.input)), openUrl_(std::move(config.openUrl)),
      fixedFrameTime_(config.fixedFrameTime), registry_(std::move(registry)) {
    if (!prefs_) prefs_ = std::make_unique<PreferenceStore>(PreferenceStore::inMemory());
    templates_ = std::make_unique<TemplateLibrary>(assetsDir_ / "templates");
    // A scene exists from the start, so the rest of the class uses scene_ without a null check.
    scene_ = std::make_unique<Scene>(*this, "");
    scene_->goLive();
}

Engine::~Engine() {
    // Components are destroyed while the routine list and the scene still exist. Frames left in
    // the list are then freed by hand, because a coroutine handle does not free its frame when it
    // goes away.
    scene_->destroyAll();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    scene_.reset();
    Log::instance().flush();
}

// --- scenes -------------------------------------------------------------------------------

Status Engine::loadSceneNow(std::string_view name) {
    auto file = SceneLoader::sceneFile(assetsDir_, name);
    if (!file) return Status::failure(file.error());
    return loadSceneFileNow(file.value());
}

Status Engine::loadSceneFileNow(const std::filesystem::path& file) {
    auto built = SceneLoader::loadFile(*this, file);
    if (!built) return Status::failure(built.error());
    installScene(std::move(built.value()));
    return {};
}

Status Engine::loadSceneTextNow(std::string_view text, std::string name) {
    auto built = SceneLoader::loadText(*this, text, "scene " + name, name);
    if (!built) return Status::failure(built.error());
    installScene(std::move(built.value()));
    return {};
}

void Engine::loadScene(std::string_view name) {
    auto file = SceneLoader::sceneFile(assetsDir_, name);
    if (!file) {
        logLine(file.error());
        return;
    }
    // Only the path is kept here; the file is read at the start of the next frame. Dropping
    // pendingBuilt_ lets the latest request win, as installScene does the other way round.
    pendingScene_ = file.value().string();
    pendingBuilt_.reset();
}

void Engine::loadScene(int buildIndex) {
    auto name = SceneLoader::sceneNameAt(assetsDir_, buildIndex);
    if (!name) {
        logLine(name.error());
        return;
    }
    loadScene(name.value());
}

const std::string& Engine::activeSceneName() const {
    return scene_->name();
}

void Engine::installScene(std::unique_ptr<Scene> next) {
    // Never under a running component call: its own scene would go from under it.
    if (inFrame_) {
        pendingBuilt_ = std::move(next);
        pendingScene_.clear();
        return;
    }
    replaceScene(std::move(next));
}

void Engine::replaceScene(std::unique_ptr<Scene> next) {
    scene_->destroyAll();
    // Routines all belong to the old scene's components, which have just been destroyed.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    scene_ = std::move(next);
    // The new scene must not inherit physics time that the old one had gathered.
    time_.physicsLeftover = 0;
    scene_->goLive();
}

Ref<SceneObject> Engine::instantiate(std::string_view templateName, Vector3 position,
                                     Quaternion rotation) {
    auto made = templates_->instantiate(*scene_, templateName, position, rotation);
    if (!made) {
        logLine(made.error());
        return {};
    }
    return made.value();
}

// --- frames -------------------------------------------------------------------------------

template <class F> void Engine::callAll(std::string_view call, F&& f) {
    // Index loop: components added during the calls are appended and wait for their start.
    const std::vector<Component*>& list = scene_->components_;
    // The count is taken once, but the list is indexed afresh on each turn, because an appended
    // component may move the vector's storage.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        // Checked right before each call, since an earlier call in the same pass may have disabled
        // or destroyed this component.
        if (!c->live_ || c->destroyed_ || !c->started_) continue;
        guarded(*c, call, [&] { f(*c); });
    }
}

void Engine::runFrame(float realSeconds) {
    // A long stall counts as kMaxFrameTime at most, which also bounds the physics steps one frame
    // has to catch up on. A negative time counts as zero.
    float real = std::clamp(realSeconds, 0.0f, Time::kMaxFrameTime);
    time_.frame += 1;
    time_.realFrameTime = real;
    // Real time stays unscaled beside the scaled one: 0.02 real seconds at a scale of 0.5 advance
    // the game by 0.01. At scale 0 game time stands still, so no physics time is added and waits
    // for seconds do not progress, yet frame calls go on.
    time_.lastFrameTime = real * time_.timeScale;
    time_.gameTime += time_.lastFrameTime;

    // 1. A scene asked for during the last frame replaces the current one.
    if (pendingBuilt_) replaceScene(std::move(pendingBuilt_));
    if (!pendingScene_.empty()) {
        // The request is emptied before the load, so a file that fails is reported once and not
        // tried again each frame.
        std::string file = std::exchange(pendingScene_, {});
        auto built = SceneLoader::loadFile(*this, file);
        if (built)
            replaceScene(std::move(built.value()));
        else
            logLine(built.error());
    }
    // Until this is cleared, installScene only parks a scene, so the loops below keep the one they
    // began with.
    inFrame_ = true;

    // 2. Input.
    keyboard_.beginFrame();
    if (input_) input_->poll(keyboard_, time_.frame);
    screen_.applyPending();

    // 3. Start calls, for everything that has not started (also what the last frame made).
    {
        const std::vector<Component*>& list = scene_->components_;
        // The size is read on every turn, unlike in callAll, so a component appended by a start
        // call gets its own start in this same pass.
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (!c->live_ || c->destroyed_ || c->started_) continue;
            // Set before the call, so an onStart that throws is not called again next frame.
            c->started_ = true;
            guarded(*c, "start", [&] { c->onStart(); });
        }
    }

    // 4. Physics: fixed steps of game time.
    time_.physicsLeftover += time_.lastFrameTime;
    // Time short of a whole step is carried over. If the step were 0.02 and 0.05 had gathered, two
    // steps would run and 0.01 would stay for the next frame.
    while (time_.physicsLeftover >= Time::kPhysicsStep) {
        time_.physicsLeftover -= Time::kPhysicsStep;
        time_.inPhysicsStep = true;
        callAll("physics step", [](Component& c) { c.onPhysicsStep(); });
        for (std::size_t i = 0; i < scene_->systems_.size(); ++i)
            scene_->systems_[i].second->physicsStep(Time::kPhysicsStep);
        time_.inPhysicsStep = false;
    }

    // 5. Frame calls.
    callAll("frame", [](Component& c) { c.onFrame(); });
    // 6. Routines waiting for game seconds or the next frame.
    resumeRoutines(false);
    // 7. After-frame calls.
    callAll("after frame", [](Component& c) { c.onAfterFrame(); });
    // 8. Rendering (visibility, camera calls, drawing) belongs to the systems.
    for (std::size_t i = 0; i < scene_->systems_.size(); ++i)
        scene_->systems_[i].second->beforeRender();
    // 9. End of frame.
    resumeRoutines(true);
    // Queued destruction comes after the last routines and while inFrame_ is still set, so a scene
    // installed from a call made here is parked too.
    scene_->destroyQueued();
    inFrame_ = false;
    Log::instance().endFrame();
}

void Engine::step(int frames) {
    // The quit request is tested between frames, so a frame that has begun is completed.
    for (int i = 0; i < frames && !quitRequested_; ++i)
        runFrame(fixedFrameTime_);
}

void Engine::simulate(float realSeconds) {
    // Rounds up to whole frames, with a small margin for division error. At 60 frames a second,
    // 0.11 seconds is 6.6 frames and runs 7, while 0.1 seconds runs 6 even if the quotient comes
    // out slightly above 6.
    int frames = static_cast<int>(std::ceil(realSeconds / fixedFrameTime_ - 1e-4f));
    step(frames);
}

void Engine::setTimeScale(float scale) {
    time_.timeScale = std::max(0.0f, scale);
}

// --- routines -----------------------------------------------------------------------------

void Engine::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    RunningRoutine r{h, &owner};
    // The first step runs at once, and only a routine that is still waiting afterwards is stored.
    // One that finished, failed or was stopped has already been freed by advance.
    if (advance(r)) routines_.push_back(r);
}

bool Engine::advance(RunningRoutine& r) {
    auto& promise = r.handle.promise();
    // Cleared before resuming, so that what is read afterwards was set by this step and not by an
    // earlier one.
    promise.wait = Routine::Wait::None;
    // Works as a stack, because a step may start another routine and so enter advance again.
    // Nested entries are popped before control returns here, which makes back() this routine's
    // entry once more.
    running_.push_back({r.handle, r.owner, false});
    r.handle.resume();
    bool stopped = running_.back().stop;
    running_.pop_back();
    if (promise.error) {
        // Rethrown only to get at the message; the exception ends this routine and goes no
        // further.
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            logFailure(*r.owner, "routine", e.what());
        } catch (...) {
            logFailure(*r.owner, "routine", "unknown error");
        }
        stopped = true;
    }
    if (stopped || r.handle.done()) {
        // The promise lives inside the coroutine frame, so it must not be read after this.
        r.handle.destroy();
        r.handle = {};
        return false;
    }
    r.wait = promise.wait;
    r.startFrame = time_.frame;
    // A bare co_await of nothing counts as a wait for the next frame.
    if (r.wait == Routine::Wait::None) r.wait = Routine::Wait::NextFrame;
    // Used only for a wait of Seconds; the other kinds are decided by the frame number or the
    // end-of-frame pass.
    r.resumeAt = time_.gameTime + promise.seconds;
    return true;
}

void Engine::resumeRoutines(bool endOfFrame) {
    // Routines started during this pass are appended and wait for their own moment.
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        // Worked on as a copy, because a routine started during the step may move the vector's
        // storage.
        RunningRoutine r = routines_[i];
        if (!r.handle) continue;
        // A wait of 1 second begun at game time 2 has resumeAt 3 and is due in the first later
        // frame whose game time reaches 3, less a tiny rounding margin.
        bool due;
        if (endOfFrame) {
            // The start frame is not compared here: an end-of-frame wait begun during the frame
            // calls is due in the same frame.
            due = r.wait == Routine::Wait::EndOfFrame;
        } else {
            // Never in the frame in which the wait began.
            due = r.startFrame != time_.frame &&
                  (r.wait == Routine::Wait::NextFrame ||
                   (r.wait == Routine::Wait::Seconds && time_.gameTime >= r.resumeAt - 1e-9));
        }
        if (!due) continue;
        routines_[i].handle = {}; // it is running now; stopRoutines must not touch the slot
        if (advance(r)) routines_[i] = r;
    }
    // Finished and stopped slots are only emptied during the pass, which keeps the indexes valid,
    // and are removed together here.
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

void Engine::stopRoutines(const Component& owner) {
    for (auto& r : routines_) {
        // A suspended routine is freed at once. Its slot stays, since resumeRoutines may be
        // walking the list by index at this moment.
        if (r.handle && r.owner == &owner) {
            r.handle.destroy();
            r.handle = {};
        }
    }
    // A routine cannot be freed while it runs: it ends when its current step returns.
    for (auto& running : running_)
        if (running.owner == &owner) running.stop = true;
}

// --- services -----------------------------------------------------------------------------

void Engine::logFailure(Component& component, std::string_view call, std::string_view what) {
    std::string objectName = component.object_ ? component.object_->name() : "?";
    logLine("Error in " + component.typeName() + " on '" + objectName + "' (" + std::string(call) +
            "): " + std::string(what));
}

void Engine::openUrl(std::string_view url) {
    auto startsWith = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    bool web =
        (startsWith("http://") && url.size() > 7) || (startsWith("https://") && url.size() > 8);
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

} // namespace hh
