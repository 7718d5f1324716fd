/*
 * Drives one truck's engine, gear and crash sounds by passing its own fields to the shared
 * TruckSound steps. Start-up finds the controller and prepares both sources, then each frame turns
 * the controller's Revs into the engine pitch. Collisions and gear clicks arrive as separate calls
 * and play on their own sources.
 */
#include "vehicle/VehicleAudio2017.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "vehicle/TruckSound.hpp"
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
    // gearVolume is read once here, so changing it later does not alter the click source.
    gearSource = TruckSound::addClickSource(object(), gearVolume);
    audioSource = TruckSound::startEngineLoop(object(), EngineSound);
    // Checked after audioSource is assigned, because the controller sets the engine volume through
    // that reference during gear shifts.
    if (TruckSound::inGarage(engine().activeSceneName(), garageSceneName)) {
        audioSource->stop();
        setEnabled(false);
    }
}

void VehicleAudio2017::onFrame() {
    // With the default pitches and multiplier, Revs 0.5 gives 0.5 × 0.4343 + 0.5 × 1.7, about
    // 1.067.
    audioSource->pitch =
        TruckSound::pitch(PitchMin, PitchMax, pitchMultiplier, m_TruckController->Revs);
}

void VehicleAudio2017::onCollision(const CollisionReport& report) {
    TruckSound::crash(report, crashVelocity, crashSound);
}

void VehicleAudio2017::ChangeGear() {
    TruckSound::click(gearSource, gearShiftClip);
}

float VehicleAudio2017::ULerp(float from, float to, float value) {
    return TruckSound::ULerp(from, to, value);
}

} // namespace hh
