#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "platform/scene/Component.hpp"
#include "vehicle/TruckSound.hpp"

#include <string>
#include <string_view>

namespace hh {

class TruckController;

/// The engine sound of a truck driven by `TruckController`: a looping clip whose pitch
/// follows the controller's revs, the gear-shift click and the crash sound. Silent in the
/// garage.
class TruckAudio : public Component, public CollisionListener {
public:
    static constexpr std::string_view kType = "TruckAudio";
    /// Scenes whose name contains this are garages: no engine sound, no headlight.
    static constexpr std::string_view kGarageMark = TruckSound::kGarageMark;

    AudioClip EngineSound;                    ///< the looping engine sound
    Ref<AudioSource> gearSource;              ///< made before the first frame, plays the click
    AudioClip gearShiftClip;                  ///< the gear-shift click
    float gearVolume = 1;                     ///< volume of the click, 0..1
    float pitchMultiplier = 1;                ///< final factor on the engine pitch
    float PitchMin = 1;                       ///< engine pitch at no revs
    float PitchMax = 6;                       ///< engine pitch at full revs, and its limit
    Ref<AudioSource> audioSource;             ///< the object's first source: the engine sound
    float crashVelocity = 10;                 ///< metres per second an impact must exceed to sound
    std::string garageSceneName{kGarageMark}; ///< where the truck stays silent
    Ref<AudioSource> crashSound;              ///< the crash sound

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void onCollision(const CollisionReport& report) override;

    /// Plays the gear-shift click (the controller calls it on every shift).
    void ChangeGear();

private:
    Ref<TruckController> m_TruckController;
};

} // namespace hh
