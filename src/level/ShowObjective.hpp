#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Shows the level's objective 2 s of game time after the start and freezes the game
/// until the player closes it.
class ShowObjective : public Component {
public:
    static constexpr std::string_view kType = "ShowObjective";
    /// Seconds of game time before the panel shows.
    static constexpr float kDelay = 2;

    Ref<SceneObject> objectivePanal; ///< the objective panel, hidden in the scene

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Hides the panel and lets time run at normal speed.
    void closeButton();

private:
    Routine show();
};

} // namespace hh
