#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

class SceneObject;

/// The garage's way back: to the screen the garage was opened from. The free mode opens it
/// from the mode choice ("LevelID" 0), a level from the level list (1 to 15), so the stored
/// choice says which one to show again.
class GarageBack : public Component {
public:
    static constexpr std::string_view kType = "GarageBack";

    Ref<SceneObject> garage;    ///< the garage panel, hidden on the way back
    Ref<SceneObject> modeMenu;  ///< the mode choice, shown again after the free mode
    Ref<SceneObject> levelMenu; ///< the level list, shown again after a level

    void describeFields(Fields& f) override;

    /// Hides the garage and shows the screen it was opened from.
    void Back();
};

} // namespace hh
