#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"

#include <string_view>

namespace hh {

/// Publishes the level's finish menu and its coins label in class-wide slots, so that
/// finish zones created later in the scene reach them without a reference of their own.
class ObjectsToTurnOnOff : public Component {
public:
    static constexpr std::string_view kType = "ObjectsToTurnOnOff";

    Ref<SceneObject> finishMenu; ///< the finish menu panel
    Ref<Label> FinishCoinsText;  ///< the finish menu's label for the coins paid

    /// The most recently published finish menu and coins label. They outlive the scene that
    /// set them, reading as empty once their objects are gone.
    static inline Ref<SceneObject> finishMenuStatic;
    static inline Ref<Label> FinishCoinsTextStatic;

    void describeFields(Fields& f) override;
    /// Switches the menu on once (so that its own components are created), publishes it,
    /// and hides it again.
    void onCreate() override;
};

} // namespace hh
