/*
 * Connects a truck's sounds to its driving state, leaving the sound work itself to TruckSound. At
 * the start it finds the controller on the same object and sets up the two sources; after that the
 * pitch follows the controller's Revs each frame. Clicks and crashes come as calls from outside.
 */
#include "vehicle/TruckAudio.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/TruckSound.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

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
    gearSource = TruckSound::addClickSource(object(), gearVolume);
    audioSource = TruckSound::startEngineLoop(object(), EngineSound);
    // The loop is already running here, so in a garage it has to be stopped as well as the
    // component disabled.
    if (TruckSound::inGarage(engine().activeSceneName(), garageSceneName)) {
        audioSource->stop();
        setEnabled(false);
    }
}

void TruckAudio::onFrame() {
    audioSource->pitch =
        TruckSound::pitch(PitchMin, PitchMax, pitchMultiplier, m_TruckController->Revs);
}

void TruckAudio::onCollision(const CollisionReport& report) {
    TruckSound::crash(report, crashVelocity, crashSound);
}

void TruckAudio::ChangeGear() {
    // The click has its own source, so the engine's changing pitch is not applied to it.
    TruckSound::click(gearSource, gearShiftClip);
}

} // namespace hh
