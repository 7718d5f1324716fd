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

class VehicleController2017;

/// The engine sound of a truck driven by `VehicleController2017`: a looping clip whose
/// pitch follows the controller's revs, the gear-shift click, the crash sound and the
/// backing-up beeper (played by the controller). Silent in garage scenes.
class VehicleAudio2017 : public Component, public CollisionListener {
public:
    static constexpr std::string_view kType = "VehicleAudio2017";
    /// Scenes whose name contains this are garages, where the engine stays silent.
    static constexpr std::string_view kGarageMark = TruckSound::kGarageMark;

    AudioClip EngineSound;             ///< the looping engine sound
    Ref<AudioSource> gearSource;       ///< made before the first frame, for the shift click
    AudioClip gearShiftClip;           ///< the shift click
    float gearVolume = 1;              ///< volume of gearSource, 0..1
    float pitchMultiplier = 1;         ///< final factor on the engine pitch
    float PitchMin = 0.4343f;          ///< pitch at Revs 0
    float PitchMax = 1.7f;             ///< pitch at Revs 1, and its cap before pitchMultiplier
    Ref<AudioSource> audioSource;      ///< the engine source: the first one on the object
    Ref<AudioSource> vehicleBackingUp; ///< the beeper, played by the controller

private:
    Ref<VehicleController2017> m_TruckController;

public:
    float crashVelocity = 10;               ///< m/s; harder impacts play crashSound
    std::string garageSceneName = "Garage"; ///< where the engine stays silent
    Ref<AudioSource> crashSound;

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void onCollision(const CollisionReport& report) override;

    /// Plays the shift click (bound from a scene; nothing in the drive calls it).
    void ChangeGear();
    /// (1 − value) × from + value × to, value not clamped.
    static float ULerp(float from, float to, float value);
};

} // namespace hh
