#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneOverrides.hpp"
#include "progress/ProgressKeys.hpp"

#include <string>

namespace hh {

class Engine;

/// The main menu's utility: sets the screen up and writes the first-run defaults when
/// created, watches the developer keys H (erase all progress) and E (+14000 coins) in a
/// developer's run, and offers the buttons' generic actions.
class MainUtility : public Component {
public:
    static constexpr std::string_view kType = "MainUtility";
    static constexpr float kMenuAspect = 16.0f / 9.0f;
    static constexpr int kDeveloperCoins = 14000;
    static constexpr std::string_view kEraseLogLine =
        "MainUtility: deleted every saved key (developer key H)";

    int startingScore = keys::kDefaultStartingScore; ///< coins given on the first run
    int xResolution = 1280;                          ///< pixels, requested at creation
    int yResolution = 720;                           ///< pixels, requested at creation
    /// Whether H and E work. Off in players' runs, where one stray key press would lose all
    /// progress; `--dev` turns it on through `useDeveloperKeys`, no scene sets it.
    bool developerKeys = false;

    void describeFields(Fields& f) override;
    void onCreate() override;
    void onFrame() override;

    void Exit();
    void SetTrue(Ref<SceneObject> target);
    void SetFalse(Ref<SceneObject> target);
    void ToggleObject(Ref<SceneObject> target);
    void LoadLevel(const std::string& name);
    void OpenURL(const std::string& val);
};

/// Turns the main menu's developer keys on in the scenes `engine` builds from now on (`--dev`):
/// adds them to `kept`, which keeps what is already set there (the touch screen's), and
/// provides it; `kept` must outlive the engine's scenes.
void useDeveloperKeys(Engine& engine, SceneOverrides& kept);

} // namespace hh
