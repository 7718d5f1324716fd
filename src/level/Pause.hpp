#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"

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

    void SetPause();
    void Resume();
    void Retry();
    void Exit(std::string name);
};

} // namespace hh
