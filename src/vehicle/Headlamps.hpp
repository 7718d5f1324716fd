#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

class SceneObject;

/// A truck's headlights: the object holding their lights, on when the player chose night
/// ("NightMode" 3) and off otherwise, always off in a scene whose name says "Garage" (the
/// rule of `TruckController`'s `frontLight`). A level set at night switches them on with
/// `SwitchOn`.
class Headlamps : public Component {
public:
    static constexpr std::string_view kType = "Headlamps";

    Ref<SceneObject> lights; ///< the headlights' object (its lights shine ahead of the truck)

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Switches the headlights on or off.
    void SwitchOn(bool on);
    /// Whether the headlights are on.
    bool isOn() const;
};

} // namespace hh
