#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string>
#include <string_view>

namespace hh {

/// Gives the player's truck a trailer to tow when the level starts, whichever truck it is: a
/// copy of the `trailer` template is made behind the truck, its hitch at the truck's back,
/// and the hitch joined to the truck's body. A truck that brings a trailer of its own keeps
/// it and gets no second one.
class TowHitch : public Component {
public:
    static constexpr std::string_view kType = "TowHitch";

    std::string trailer = "FlatTrailer"; ///< the template of the trailer, with a HitchJoint
    float gap = 1.5f;                    ///< metres from the truck's back to the hitch point
    float hitchHeight = -0.35f;          ///< metres above the truck's origin of the hitch point
    Ref<SceneObject> towed;              ///< the trailer made, or the truck's own

    void describeFields(Fields& f) override;
    void onStart() override;
};

} // namespace hh
