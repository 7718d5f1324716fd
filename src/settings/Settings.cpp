/*
 * Connects the settings menu's widgets to the preference store. At start the stored values are put
 * on the toggles, slider and labels; afterwards each operation writes the player's choice back.
 * Toggle operations start a routine that does the write at the end of the frame, while quality,
 * resolution and view distance are written at once. Levels and heights without a label are still
 * stored.
 */
#include "settings/Settings.hpp"

#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Fields.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void Settings::describeFields(Fields& f) {
    f.operation<&Settings::SetQualityLevel>(*this)
        .operation<&Settings::SetResolution>(*this)
        .operation<&Settings::SaveViewDistance>(*this)
        .operation<&Settings::Set_AmbientSound>(*this)
        .operation<&Settings::SetFPS>(*this)
        .operation<&Settings::SetBloom>(*this)
        .operation<&Settings::SetAmplifyColor>(*this)
        .operation<&Settings::SetFog>(*this);
    // The toggles and the slider must be set before onStart, which uses them without testing.
    f.field<&Settings::AmbientSound>(*this)
        .field<&Settings::ShowFPS>(*this)
        .field<&Settings::Bloom>(*this)
        .field<&Settings::amplifyColor>(*this)
        .field<&Settings::fog>(*this)
        .field<&Settings::resolutionState>(*this)
        .field<&Settings::qualityState>(*this)
        .field<&Settings::viewDistance>(*this);
}

void Settings::onStart() {
    PreferenceStore& store = engine().prefs();
    AmbientSound->setIsOn(isYes(store, keys::kAmbientSound));
    fog->setIsOn(isYes(store, keys::kFog));
    ShowFPS->setIsOn(isYes(store, keys::kShowFPS));
    Bloom->setIsOn(isYes(store, keys::kBloom));
    amplifyColor->setIsOn(isYes(store, keys::kAmplifyColor));
    viewDistance->setValue(store.readFloat(keys::kViewDistance));
    showQuality(store.readInt(keys::kQuality));
    int height = store.readInt(keys::kResolution);
    // A stored height of 0 means none was chosen: 720 is used and written back, so the label and
    // the store agree.
    if (height == 0) {
        height = 720;
        (void)store.writeInt(keys::kResolution, height);
    }
    showResolution(height);
}

void Settings::SetQualityLevel(std::int32_t id) {
    (void)engine().prefs().writeInt(keys::kQuality, id);
    // A refused level is only logged; the stored value and the label still follow the id.
    if (Status s = engine().quality().setLevel(id, false); !s) logLine(s.error());
    showQuality(id);
}

void Settings::SetResolution(std::int32_t id) {
    (void)engine().prefs().writeInt(keys::kResolution, id);
    showResolution(id);
}

void Settings::SaveViewDistance() {
    (void)engine().prefs().writeFloat(keys::kViewDistance, viewDistance->value());
}

void Settings::Set_AmbientSound() {
    // Starting the routine does not save yet; the write waits for the end of the frame.
    startRoutine(AmbiantSound_Save());
}
void Settings::SetFPS() {
    startRoutine(ShowFPS_Save());
}
void Settings::SetBloom() {
    startRoutine(Bloom_Save());
}
void Settings::SetAmplifyColor() {
    startRoutine(AmplifyColor_Save());
}
void Settings::SetFog() {
    startRoutine(Fog_Save());
}

// Like its four siblings, this is no coroutine itself: it picks the toggle and key and hands back
// saveOption's routine for the caller to start.
Routine Settings::AmbiantSound_Save() {
    return saveOption(AmbientSound, keys::kAmbientSound);
}
Routine Settings::ShowFPS_Save() {
    return saveOption(ShowFPS, keys::kShowFPS);
}
Routine Settings::Bloom_Save() {
    return saveOption(Bloom, keys::kBloom);
}
Routine Settings::AmplifyColor_Save() {
    return saveOption(amplifyColor, keys::kAmplifyColor);
}
Routine Settings::Fog_Save() {
    return saveOption(fog, keys::kFog);
}

// Both parameters are used after the wait. The option is held by reference, so it must outlive the
// routine; callers pass members of this component, and keys that are constants with static
// storage.
Routine Settings::saveOption(const Ref<Toggle>& option, std::string_view key) {
    // The toggle is read once the frame is over, so that every change made during it has
    // landed: two flips within one frame both save the final state.
    co_await endOfFrame();
    (void)engine().prefs().writeInt(key, option->isOn() ? keys::kYes : keys::kNo);
}

// Only 0, 3 and 5 change the label; level 2, for example, leaves the previous text standing.
void Settings::showQuality(int level) {
    switch (level) {
    case 0:
        qualityState->text = "Fastest";
        break;
    case 3:
        qualityState->text = "Good";
        break;
    case 5:
        qualityState->text = "Fantastic";
        break;
    default:
        break; // other levels have no label of their own
    }
}

// As with quality, an unlisted height such as 900 leaves the label's text unchanged.
void Settings::showResolution(int height) {
    switch (height) {
    case 506:
        resolutionState->text = "506";
        break;
    case 720:
        resolutionState->text = "720P";
        break;
    case 1080:
        resolutionState->text = "1080P";
        break;
    default:
        break;
    }
}

} // namespace hh
