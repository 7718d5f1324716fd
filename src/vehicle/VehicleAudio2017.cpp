#include "vehicle/VehicleAudio2017.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <algorithm>

namespace hh {

void VehicleAudio2017::describeFields(Fields& f) {
    f.operation<&VehicleAudio2017::ChangeGear>(*this);
    f.field("EngineSound", static_cast<AssetPath&>(EngineSound))
        .field<&VehicleAudio2017::gearSource>(*this)
        .field("gearShiftClip", static_cast<AssetPath&>(gearShiftClip))
        .field<&VehicleAudio2017::gearVolume>(*this, FieldRange{0, 1})
        .field<&VehicleAudio2017::pitchMultiplier>(*this)
        .field<&VehicleAudio2017::PitchMin>(*this)
        .field<&VehicleAudio2017::PitchMax>(*this)
        .field<&VehicleAudio2017::audioSource>(*this)
        .field<&VehicleAudio2017::vehicleBackingUp>(*this)
        .field<&VehicleAudio2017::crashVelocity>(*this)
        .field<&VehicleAudio2017::garageSceneName>(*this)
        .field<&VehicleAudio2017::crashSound>(*this);
}

void VehicleAudio2017::onStart() {
    m_TruckController = object().component<VehicleController2017>();
    // The engine source comes from the scene, so it is attached before the one made here.
    AudioSource& click = object().addComponent<AudioSource>();
    click.loop = false;
    click.playOnAwake = false;
    click.spatialBlend = 0;
    click.volume = gearVolume;
    gearSource = Ref<AudioSource>(&click);
    audioSource = object().component<AudioSource>();
    audioSource->clip = EngineSound;
    audioSource->loop = true;
    audioSource->play();
    const std::string& sceneName = engine().activeSceneName();
    if (sceneName.find(kGarageMark) != std::string::npos || sceneName == garageSceneName) {
        audioSource->stop();
        setEnabled(false);
    }
}

void VehicleAudio2017::onFrame() {
    float pitch = std::min(ULerp(PitchMin, PitchMax, m_TruckController->Revs), PitchMax);
    audioSource->pitch = pitch * pitchMultiplier;
}

void VehicleAudio2017::onCollision(const CollisionReport& report) {
    if (report.relativeVelocity.length() > crashVelocity && !crashSound->isPlaying())
        crashSound->play();
}

void VehicleAudio2017::ChangeGear() {
    gearSource->clip = gearShiftClip;
    gearSource->play();
}

float VehicleAudio2017::ULerp(float from, float to, float value) {
    return (1 - value) * from + value * to;
}

} // namespace hh
