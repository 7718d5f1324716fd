#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string_view>

namespace hh {

/// Shows the level's objective 2 s of game time after the start and freezes the game
/// until the player closes it. The player's truck is held from the start until then, and
/// closing the panel starts the run's clock and fuel (`ItemManager::startDriving`): the run
/// begins when the player can drive.
class ShowObjective : public Component {
public:
    static constexpr std::string_view kType = "ShowObjective";
    /// Seconds of game time before the panel shows.
    static constexpr float kDelay = 2;

    Ref<SceneObject> objectivePanal; ///< the objective panel, hidden in the scene

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Hides the panel, lets time run at normal speed and hands the truck to the player.
    void closeButton();

private:
    Routine show();

    Ref<SceneObject> truck_; ///< the player's truck, held until the panel is closed
    bool held_ = false;
};

} // namespace hh
