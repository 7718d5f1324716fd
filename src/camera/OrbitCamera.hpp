#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// A wide view that circles the truck slowly, further out and higher than the chase camera,
/// always looking at it.
class OrbitCamera : public Component {
public:
    static constexpr std::string_view kType = "OrbitCamera";

    Ref<SceneObject> target; ///< the truck; unset: the object tagged "Player"
    float distance = 22;     ///< horizontal metres from the truck
    float height = 9;        ///< metres above the truck
    float speed = 10;        ///< degrees per second it circles on its own
    float lookHeight = 1;    ///< metres above the truck's origin it looks at

    void describeFields(Fields& f) override;
    void onAfterFrame() override;

    /// The view's angle round the truck, degrees (0: on the -z side of it, looking along +z).
    float angle() const { return angle_; }

private:
    float angle_ = 0;
};

} // namespace hh
