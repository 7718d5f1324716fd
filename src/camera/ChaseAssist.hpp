#pragma once

#include "camera/SmoothFollow.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Helps the chase camera on its own object: while the truck backs for a moment it has the
/// camera follow a stand-in that faces the way the truck moves, so the view swings round to
/// show the way behind; with a trailer hitched to the truck it eases the camera further out
/// and higher, so that truck and trailer are in view. Works only through the chase camera's
/// public fields; its own follow is left as it is.
class ChaseAssist : public Component {
public:
    static constexpr std::string_view kType = "ChaseAssist";

    Ref<SmoothFollow> follow;       ///< the chase camera; unset: the one on this object
    Ref<SceneObject> reverseTarget; ///< the stand-in it follows while the truck backs
    float reverseSpeed = 0.8f;      ///< m/s backwards that counts as backing
    float reverseDelay = 0.6f;      ///< seconds of backing (or of driving on) before it turns
    float trailerDistance = 20;     ///< the follow distance with a trailer hitched
    float trailerHeight = 7.5f;     ///< the follow height with a trailer hitched
    float easing = 1.5f;            ///< per second, how fast distance and height change

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    /// Whether the camera follows the stand-in (the truck has been backing).
    bool reversed() const { return reversed_; }
    /// Whether a trailer is hitched to the truck (as last looked).
    bool towing() const { return towing_; }

private:
    /// Whether a connected hitch ties something to the truck's body.
    bool trailerHitched() const;

    Ref<SceneObject> truck_;
    Ref<RigidBody> body_;
    float baseDistance_ = 0, baseHeight_ = 0;
    float backingFor_ = 0; ///< seconds the truck has kept backing (or going on, when reversed)
    float lookAgainIn_ = 0;
    bool reversed_ = false;
    bool towing_ = false;
};

} // namespace hh
