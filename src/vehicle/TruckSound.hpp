#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Ref.hpp"

#include <string>
#include <string_view>

namespace hh {

class SceneObject;
struct CollisionReport;

/// The steps both trucks' engine sounds (`VehicleAudio2017`, `TruckAudio`) take alike:
/// making the click source, starting the engine loop, the pitch from the revs, the crash.
struct TruckSound {
    /// Scenes whose name contains this are garages, where the engine stays silent.
    static constexpr std::string_view kGarageMark = "Garage";

    /// A new plain (not positional, not looping, not playing at once) source on `object`
    /// for the gear-shift click.
    static Ref<AudioSource> addClickSource(SceneObject& object, float volume);
    /// Takes the object's first source (the engine's, set up in the truck's description, so
    /// attached before the click source) and loops `clip` on it.
    static Ref<AudioSource> startEngineLoop(SceneObject& object, const AudioClip& clip);
    /// Whether `sceneName` is a garage: it contains "Garage" or is `garageSceneName`.
    static bool inGarage(std::string_view sceneName, std::string_view garageSceneName);
    /// The engine pitch at `revs`: the lerp from `pitchMin` to `pitchMax`, capped at
    /// `pitchMax`, times `multiplier`.
    static float pitch(float pitchMin, float pitchMax, float multiplier, float revs);
    /// Plays `crashSound` for an impact harder than `crashVelocity` (m/s), unless it plays.
    static void crash(const CollisionReport& report, float crashVelocity,
                      const Ref<AudioSource>& crashSound);
    /// Plays `clip` from its start on `source`.
    static void click(const Ref<AudioSource>& source, const AudioClip& clip);
    /// (1 − value) × from + value × to, value not clamped.
    static float ULerp(float from, float to, float value) {
        return (1 - value) * from + value * to;
    }
};

} // namespace hh
