#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string>
#include <string_view>

namespace hh {

/// The main menu's scene change: loads a scene behind the loading panel, and quits.
class MainMenu : public Component {
public:
    static constexpr std::string_view kType = "MainMenu";

    Ref<SceneObject> Loading; ///< the loading panel shown while a scene loads

    void describeFields(Fields& f) override;

    /// Shows `Loading`, then loads the named scene in place of this one.
    void LoadLevel(const std::string& name);
    void Exit();
};

} // namespace hh
