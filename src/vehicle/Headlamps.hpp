#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

class SceneObject;

/// A truck's headlights: the object holding their lights, on in a level when the player
/// chose night ("NightMode" 3) and off otherwise, always off in the garage and the menus.
/// A level set at night switches them on with `SwitchOn`.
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
    /// Whether a scene of this name shows trucks on display (the garage, the menus) rather
    /// than one being driven.
    static bool isShowroom(std::string_view sceneName);
};

} // namespace hh
