#pragma once

#include "platform/core/Ref.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"

#include <string>
#include <string_view>

namespace hh {

/// The HUD's speedometer: the truck's speed in whole miles per hour, or kilometres per hour
/// when the player chose them ("hhSpeedKmh"), read when the level starts.
class Speedometer : public Component {
public:
    static constexpr std::string_view kType = "Speedometer";
    static constexpr float kMphPerMetrePerSecond = 2.2369363f;
    static constexpr float kKmhPerMetrePerSecond = 3.6f;

    Ref<Label> speedText;    ///< shows the speed and its unit ("42 km/h")
    Ref<SceneObject> target; ///< the truck; unset: the object tagged "Player"
    bool kmh = false;        ///< km/h rather than mph; set from the store at the start

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    /// A speed of `metresPerSecond` as the speedometer shows it: whole units and the unit.
    static std::string reading(float metresPerSecond, bool kmh);

private:
    Ref<RigidBody> body_;
};

} // namespace hh
