#include "settings/VolumeSettings.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Fields.hpp"
#include "progress/ProgressKeys.hpp"

#include <algorithm>

namespace hh {

namespace {

/// What a slider gives as a volume: kept in 0..1 whatever range the scene gave it.
float volumeOf(const Slider& slider) {
    return std::clamp(slider.value(), 0.0f, 1.0f);
}

} // namespace

void VolumeSettings::describeFields(Fields& f) {
    f.operation<&VolumeSettings::SaveMasterVolume>(*this)
        .operation<&VolumeSettings::SaveEffectsVolume>(*this);
    f.field<&VolumeSettings::masterVolume>(*this).field<&VolumeSettings::effectsVolume>(*this);
}

void VolumeSettings::onStart() {
    const PreferenceStore& store = engine().prefs();
    // Showing the saved values may call the save operations; they store what is saved.
    masterVolume->setValue(savedVolume(store, keys::kHhMasterVolume));
    effectsVolume->setValue(savedVolume(store, keys::kHhEffectsVolume));
}

void VolumeSettings::SaveMasterVolume() {
    float volume = volumeOf(*masterVolume);
    (void)engine().prefs().writeFloat(keys::kHhMasterVolume, volume);
    engine().audioMix().masterVolume = volume;
}

void VolumeSettings::SaveEffectsVolume() {
    float volume = volumeOf(*effectsVolume);
    (void)engine().prefs().writeFloat(keys::kHhEffectsVolume, volume);
    engine().audioMix().effectsVolume = volume;
}

} // namespace hh
