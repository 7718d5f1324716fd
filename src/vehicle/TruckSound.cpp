/*
 * Stateless steps for a truck's engine, gear-click and crash sounds, each working only on its
 * arguments. The sources stay with the caller, which keeps the returned references for later
 * calls.
 */
#include "vehicle/TruckSound.hpp"

#include "platform/physics/CollisionReport.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>

namespace hh {

Ref<AudioSource> TruckSound::addClickSource(SceneObject& object, float volume) {
    AudioSource& click = object.addComponent<AudioSource>();
    click.loop = false;
    click.playOnAwake = false;
    click.spatialBlend = 0;
    click.volume = volume;
    return Ref<AudioSource>(&click);
}

Ref<AudioSource> TruckSound::startEngineLoop(SceneObject& object, const AudioClip& clip) {
    // Relies on the engine's source coming first on the object; if only the click source existed,
    // this would loop the click source instead.
    Ref<AudioSource> engine = object.component<AudioSource>();
    engine->clip = clip;
    engine->loop = true;
    engine->play();
    return engine;
}

bool TruckSound::inGarage(std::string_view sceneName, std::string_view garageSceneName) {
    return sceneName.find(kGarageMark) != std::string_view::npos || sceneName == garageSceneName;
}

float TruckSound::pitch(float pitchMin, float pitchMax, float multiplier, float revs) {
    // The cap precedes the multiplier, so the result can exceed pitchMax when multiplier is above
    // 1.
    return std::min(ULerp(pitchMin, pitchMax, revs), pitchMax) * multiplier;
}

void TruckSound::crash(const CollisionReport& report, float crashVelocity,
                       const Ref<AudioSource>& crashSound) {
    // An impact exactly at crashVelocity stays silent.
    if (report.relativeVelocity.length() > crashVelocity && !crashSound->isPlaying())
        crashSound->play();
}

void TruckSound::click(const Ref<AudioSource>& source, const AudioClip& clip) {
    source->clip = clip;
    source->play();
}

} // namespace hh
