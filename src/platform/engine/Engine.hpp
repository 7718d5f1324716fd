#pragma once

#include "platform/ads/AdsService.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioClipLibrary.hpp"
#include "platform/core/Quaternion.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/input/Accelerometer.hpp"
#include "platform/input/InputAxes.hpp"
#include "platform/input/InputBackend.hpp"
#include "platform/input/Keyboard.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/RenderState.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Routine.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/Time.hpp"
#include "platform/ui/Overlay.hpp"
#include "platform/ui/UiScreen.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class PreferenceStore;
class Scene;
class SceneObject;
class TemplateLibrary;

/// What an engine is built from: the assets folder, the store and the backends. Missing
/// backends are replaced by their headless twins.
struct EngineConfig {
    std::filesystem::path assetsDir;
    std::unique_ptr<PreferenceStore> prefs;              ///< null: an in-memory store
    std::unique_ptr<InputBackend> input;                 ///< null: no input at all
    std::function<void(const std::string& url)> openUrl; ///< null: log the address only
    /// null: the offline service, configured by assets/ads/ads.json when it is there.
    std::unique_ptr<AdsService> ads;
    float fixedFrameTime = 1.0f / 60.0f; ///< real seconds per frame for `step`
    /// The screen the user interface is designed on: its layout scales to fit the real one
    /// (`UiScreen::scale`); zero: none, a layout unit is a pixel.
    Vector2 uiReferenceSize;
    /// What plays the sound (the OpenAL mixer or its loopback twin); null: silent.
    std::unique_ptr<AudioBackend> audio;
    /// Called each frame right after input, before the start calls (scripted UI steps);
    /// null: nothing. Unguarded: what it calls on components it guards itself.
    std::function<void(Engine&)> afterInput;
    /// What draws the frames (the OpenGL renderer); null: nothing is drawn.
    std::unique_ptr<RenderBackend> renderer;
    /// Adds to each frame's snapshot what the render folder cannot see (the terrains of
    /// the physics); null: nothing.
    std::function<void(const Scene&, RenderFrame&)> addToRenderFrame;
};

/// Runs the game: holds the current scene and the services that outlive it (time scale,
/// store, input, screen), and carries out the calls of each frame in their fixed order.
class Engine {
public:
    Engine(EngineConfig config, ComponentRegistry registry);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // --- scenes ---
    /// Replaces the current scene with the named one from the scenes folder, now; called
    /// during a frame, the scene is built now and replaces the current one at the next.
    Status loadSceneNow(std::string_view name);
    /// The same for a description file anywhere (the command line's `--scene-file`).
    Status loadSceneFileNow(const std::filesystem::path& file);
    /// The same for description text (tests, tools); `name` becomes the scene's name.
    Status loadSceneTextNow(std::string_view text, std::string name);
    /// Asks for the named scene to replace the current one at the start of the next frame;
    /// it is read now, so the answer says whether it will: true when accepted ("scene:
    /// loading NAME"), false when the name is not a scene of the scenes folder or its
    /// description is bad ("scene: NAME refused: why"), the current scene going on.
    bool loadScene(std::string_view name);
    /// The same by position in the build list (assets/scenes/build.json).
    bool loadScene(int buildIndex);
    /// Asks for the active scene to be built again from where it came from (its file in the
    /// scenes folder, a description file, or the text it was built from), at the start of
    /// the next frame.
    void reloadScene();
    Scene& scene() { return *scene_; }
    const std::string& activeSceneName() const;
    /// A copy of a template (assets/templates/NAME.json) at a world pose; its components get
    /// their creation call before this returns. Empty (and a log line) when it cannot be made.
    Ref<SceneObject> instantiate(std::string_view templateName, Vector3 position,
                                 Quaternion rotation);
    /// The same at the pose the template's description gives its top object (packaged
    /// content that knows its own place).
    Ref<SceneObject> instantiate(std::string_view templateName);

    // --- frames ---
    /// Runs one frame of `realSeconds` real time.
    void runFrame(float realSeconds);
    /// Runs `frames` frames of the fixed frame time.
    void step(int frames = 1);
    /// Runs fixed frames until `realSeconds` of real time have passed.
    void simulate(float realSeconds);

    // --- services ---
    Time& time() { return context_.time(); }
    const Time& time() const { return context_.time(); }
    /// The global time scale: 0 freezes the game, 1 is normal. It survives scene loads.
    void setTimeScale(float scale);
    PreferenceStore& prefs() { return *prefs_; }
    Keyboard& keyboard() { return keyboard_; }
    /// The named axes "Vertical" and "Horizontal", moved once a frame from the keyboard.
    InputAxes& axes() { return axes_; }
    /// The keys the driving actions read (the player's bindings); the axes follow them.
    DrivingKeys& drivingKeys() { return drivingKeys_; }
    /// The acceleration sensor, in g.
    Accelerometer& accelerometer() { return accelerometer_; }
    /// Pointer presses, moves and releases for this frame's user interface (a backend, a
    /// script or a test adds them; they reach the elements right after input).
    PointerInput& pointers() { return pointers_; }
    /// The immediate-mode overlay, holding what the last frame drew.
    Overlay& overlay() { return overlay_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    /// The screen as the user interface is laid out on it: its scale, safe area and
    /// smallest text.
    UiScreen& uiScreen() { return uiScreen_; }
    /// The graphics quality level in use; it survives scene loads.
    QualitySettings& quality() { return quality_; }
    /// The rasteriser's engine-wide switches (face-culling inversion); they survive scene loads.
    RenderState& renderState() { return renderState_; }
    /// The advertising service; its callbacks come once a frame, right after a pending scene
    /// load, so a listener of the scene just replaced is never called.
    AdsService& ads() { return *ads_; }
    /// The sound backend, null in a silent run; it gets each frame's sound snapshot.
    AudioBackend* audio() { return audio_.get(); }
    /// The renderer, or null when frames are not drawn.
    RenderBackend* renderer() { return renderer_.get(); }
    /// The master and effects volumes the backend applies; they survive scene loads.
    AudioMix& audioMix() { return audioMix_; }
    ComponentRegistry& registry() { return context_.registry(); }
    const std::filesystem::path& assetsDir() const { return context_.assetsDir(); }
    /// What the scenes run with (registry, clocks, routines, services).
    SceneContext& context() { return context_; }
    float fixedFrameTime() const { return fixedFrameTime_; }

    /// Asks the application to end after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Says that the application lost the player (true: focus lost, minimised, in the
    /// background) or got them back (false), as the input backend does from the window's
    /// events; tests and scripts call it too. A change reaches every started component's
    /// `onApplicationPause` once, right after the input of the next frame (of this one, when
    /// made before that point).
    void setApplicationPaused(bool paused) { pausePending_ = paused; }
    /// Whether the application is paused, as last delivered to the components.
    bool applicationPaused() const { return applicationPaused_; }
    /// Opens an http or https address in the system's browser; anything else is refused.
    void openUrl(std::string_view url);

private:
    /// Installs `next` now, or at the next frame when a frame is running.
    void installScene(std::unique_ptr<Scene> next);
    void replaceScene(std::unique_ptr<Scene> next);
    /// Hands this frame's pointer samples to the scene's user interface, in order.
    void deliverPointers();
    /// Makes the application pause or resume call when the state changed.
    void deliverApplicationPause();
    /// Hands the frame's sound snapshot to the backend.
    /// Lays the user interface out in the area the main camera is drawn in (its fixed
    /// shape's box, or the whole screen), so what is hit is what is drawn there.
    void fitUiToView();
    void presentFrame();
    void presentAudio();
    /// Makes one call on every started, live component whose class takes `hook`.
    template <class F> void callAll(Hook hook, std::string_view call, F&& f);

    SceneContext context_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<InputBackend> input_;
    std::function<void(const std::string&)> openUrl_;
    std::function<void(Engine&)> afterInput_;
    std::unique_ptr<AdsService> ads_;
    float fixedFrameTime_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<Scene> scene_;
    /// Where a scene's description came from: a file, or text (when `file` is empty).
    struct SceneSource {
        std::filesystem::path file;
        std::string text;
        std::string name;
    };
    std::optional<SceneSource> pendingSource_; ///< to build at the next frame
    std::unique_ptr<Scene> pendingBuilt_;      ///< built during a frame, installed at the next
    SceneSource builtSource_;                  ///< where the last scene built came from
    SceneSource pendingBuiltSource_;           ///< where `pendingBuilt_` came from
    SceneSource activeSource_;                 ///< where the active scene came from
    bool inFrame_ = false;
    Keyboard keyboard_;
    InputAxes axes_;
    DrivingKeys drivingKeys_;
    Accelerometer accelerometer_;
    Screen screen_;
    QualitySettings quality_;
    RenderState renderState_;
    UiScreen uiScreen_{screen_.width, screen_.height};
    PointerInput pointers_;
    Overlay overlay_;
    AudioClipLibrary clips_; ///< sound files read once for the engine's life
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<RenderBackend> renderer_;
    std::function<void(const Scene&, RenderFrame&)> addToRenderFrame_;
    AudioMix audioMix_;
    Vector3 listenerPosition_;        ///< the main camera's place at the last sound frame
    std::uint64_t listenerFrame_ = 0; ///< that frame (0: none yet)
    bool quitRequested_ = false;
    bool applicationPaused_ = false;
    std::optional<bool> pausePending_; ///< set since the last delivery
};

} // namespace hh
