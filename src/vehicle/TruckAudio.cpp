#include "vehicle/TruckAudio.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "vehicle/TruckController.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

float ULerp(float from, float to, float value) {
    return (1.0f - value) * from + value * to;
}

} // namespace

void TruckAudio::describeFields(Fields& f) {
    f.operation<&TruckAudio::ChangeGear>(*this);
    f.field("EngineSound", static_cast<AssetPath&>(EngineSound))
        .field<&TruckAudio::gearSource>(*this)
        .field("gearShiftClip", static_cast<AssetPath&>(gearShiftClip))
        .field<&TruckAudio::gearVolume>(*this, FieldRange{0, 1})
        .field<&TruckAudio::pitchMultiplier>(*this)
        .field<&TruckAudio::PitchMin>(*this)
        .field<&TruckAudio::PitchMax>(*this)
        .field<&TruckAudio::audioSource>(*this)
        .field<&TruckAudio::crashVelocity>(*this)
        .field<&TruckAudio::garageSceneName>(*this)
        .field<&TruckAudio::crashSound>(*this);
}

void TruckAudio::onStart() {
    m_TruckController = object().component<TruckController>();
    AudioSource& gear = object().addComponent<AudioSource>();
    gear.loop = false;
    gear.playOnAwake = false;
    gear.spatialBlend = 0;
    gear.volume = gearVolume;
    gearSource = Ref<AudioSource>(&gear);
    // The engine source is set up in the truck's description, so it comes before the one
    // just added.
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

void TruckAudio::onFrame() {
    float pitch = std::min(ULerp(PitchMin, PitchMax, m_TruckController->Revs), PitchMax);
    audioSource->pitch = pitch * pitchMultiplier;
}

void TruckAudio::onCollision(const CollisionReport& report) {
    if (report.relativeVelocity.length() > crashVelocity && !crashSound->isPlaying())
        crashSound->play();
}

void TruckAudio::ChangeGear() {
    gearSource->clip = gearShiftClip;
    gearSource->play();
}

} // namespace hh
