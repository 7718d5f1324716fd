#pragma once

#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Stores the game mode chosen in the menu: "LevelID" 0 is the free mode, 1 to 15 the
/// numbered levels.
class SelectionMenu : public Component {
public:
    static constexpr std::string_view kType = "SelectionMenu";

    void describeFields(Fields& f) override;

    /// Writes `modeId` to "LevelID". The free mode also clears the level being played and
    /// the level content to create, so that a level chosen earlier does not follow it into
    /// the free-roaming scene.
    void SelectMode(int modeId);
};

} // namespace hh
