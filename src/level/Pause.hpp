#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace hh {

/// The level's pause menu: pause, resume, retry and leave.
class Pause : public Component {
public:
    static constexpr std::string_view kType = "Pause";

    Ref<SceneObject> PauseMenu;
    Ref<Label> ScoreText;

    void describeFields(Fields& f) override;

    /// Shows the pause menu with the coin balance and freezes game time. Pausing again
    /// while paused changes nothing more.
    void SetPause();
    /// Hides the menu and gives back the time scale that ran before the pause (slow motion
    /// after the fuel ran out, a frozen fail, normal speed), unless time was set running
    /// again meanwhile.
    void Resume();
    /// Normal speed, and the level again from its start.
    void Retry();
    /// Normal speed, and the named scene.
    void Exit(std::string name);

    /// Leaving the game mid-drive (focus lost, minimised) opens the pause menu, so the
    /// player comes back to a frozen level; a level already frozen (paused, the objective
    /// panel up, a fall) or decided (finished, failed) is left as it is. Coming back
    /// changes nothing: the player resumes from the menu.
    void onApplicationPause(bool paused) override;

private:
    std::optional<float> scaleBeforePause_;
};

} // namespace hh
