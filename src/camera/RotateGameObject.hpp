#pragma once

#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Turns its object at constant rates every physics step: about the world axes, or (local)
/// about its own up direction.
class RotateGameObject : public Component {
public:
    static constexpr std::string_view kType = "RotateGameObject";

    float rot_speed_x =
        0; ///< world: degrees per second about x; local: radians per second about up
    float rot_speed_y = 0; ///< world: degrees per second about y; unused in local mode
    float rot_speed_z = 0; ///< world: degrees per second about z; unused in local mode
    bool local = false;    ///< turn about the object's up direction instead of the world axes

    void describeFields(Fields& f) override;
    void onPhysicsStep() override;
};

} // namespace hh
