#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

class SceneObject;

/// A level by night: when the level is set at night (`alwaysNight`) or the player chose
/// night ("NightMode" 3), the day's sun and sky give way to the night's moon and dark sky
/// before the first frame, and the player's truck's headlights are switched on in its first
/// frame (after the truck's own start, which sets them from the night setting alone).
class NightLook : public Component {
public:
    static constexpr std::string_view kType = "NightLook";

    bool alwaysNight = false;            ///< the level is set at night whatever the setting
    List<Ref<SceneObject>> dayObjects;   ///< the sun, the day's sky, flares: hidden by night
    List<Ref<SceneObject>> nightObjects; ///< the moon, the night sky: shown by night
    bool switched = false;               ///< set once the headlights have been seen to

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    /// Whether the level shows night (known from the start on).
    bool isNight() const { return night_; }

private:
    bool night_ = false;
};

} // namespace hh
