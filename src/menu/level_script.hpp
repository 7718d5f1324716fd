#pragma once

#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Opens the level buttons by how many levels the player has cleared. Each direct child of
/// its object carries one level button, in unlock order: child 0 is open from the start,
/// child i once "LevelClearedCount" reaches i.
class level_script : public Component {
public:
    static constexpr std::string_view kType = "level_script";

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Makes the button of every child not interactable.
    void disableAll();
    /// Loads the scene at position `level` of the build list in place of this one.
    void playerlevel(int level);

    /// Sets the buttons from "LevelClearedCount", once; the lock pictures call it before
    /// they look at their buttons, whichever of them the scene starts first.
    void unlockOnce();

private:
    bool unlocked_ = false;
};

} // namespace hh
