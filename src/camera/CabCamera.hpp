#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// The view from the driver's seat: rides with the truck at `seat` (in the truck's own
/// frame) and looks ahead along it, tilting and rolling with the cab.
class CabCamera : public Component {
public:
    static constexpr std::string_view kType = "CabCamera";

    Ref<SceneObject> target;         ///< the truck; unset: the object tagged "Player"
    Vector3 seat{-0.5f, 2.4f, 2.4f}; ///< the driver's eyes in the truck's frame, metres
    float lookAhead = 25;            ///< metres ahead of the seat it looks at
    float lookDown = 2;              ///< metres below the seat's height it looks at there

    void describeFields(Fields& f) override;
    void onAfterFrame() override;
};

} // namespace hh
