#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"
#include "vehicle/TyreMix.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace hh {

/// The sound of the ground under the player's truck: gravel crunching, mud squelching, water
/// splashing and tyres skidding on hard ground, each a loop on a source of its own made on
/// this object, mixed every frame by the slip and speed of the wheels on each surface
/// (TyreMix). It finds the truck tagged "Player" (once it is there) and follows it; a truck
/// whose body is held still (kinematic, as at the finish) is silent.
class TyreSounds : public Component {
public:
    static constexpr std::string_view kType = "TyreSounds";

    AudioClip gravel{"sounds/tyre_gravel.wav"};
    AudioClip mud{"sounds/tyre_mud.wav"};
    AudioClip water{"sounds/tyre_water.wav"};
    AudioClip skid{"sounds/tyre_skid.wav"};
    float volume = 0.8f;   ///< of a sound at full, 0..1
    float fullSpeed = 12;  ///< metres per second from which rolling is at full volume
    float skidSlip = 0.5f; ///< slip past the tyre's peak over which a skid rises to full (TyreMix)
    float fade = 6;        ///< volume units a second a sound moves towards its level

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    /// The mix of the last frame (tests, watches).
    const TyreMix& mix() const { return mix_; }
    /// The source of each sound in the order gravel, mud, water, skid (empty before start).
    Ref<AudioSource> source(int i) const { return sources_[static_cast<std::size_t>(i)]; }

private:
    bool findTruck();
    Ref<SceneObject> truck_;
    Ref<RigidBody> body_;
    std::vector<Ref<Wheel>> wheels_;
    std::vector<TyreOnGround> onGround_;
    std::array<Ref<AudioSource>, 4> sources_;
    TyreMix mix_;
};

} // namespace hh
