// The settings menu's volume sliders: shown from the saved volumes, stored and applied at once.
#include "settings/VolumeSettings.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/Slider.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

// Checks that the two volume sliders show the saved volumes, and that moving one stores the new
// volume and applies it to the engine's audio mix. Each slider is bound to a save operation of
// VolumeSettings, so setValue alone runs the whole path, with no frame needed in between.
constexpr const char* kMenu = R"({"objects": [
    {"id": "master", "name": "Master", "components": [{"type": "Slider", "fields": {"onValueChanged": [
        {"target": "v", "component": "VolumeSettings", "operation": "SaveMasterVolume"}]}}]},
    {"id": "effects", "name": "Effects", "components": [{"type": "Slider", "fields": {
        "minValue": 0, "maxValue": 2, "onValueChanged": [
        {"target": "v", "component": "VolumeSettings", "operation": "SaveEffectsVolume"}]}}]},
    {"id": "v", "name": "Volumes", "components": [{"type": "VolumeSettings", "fields": {
        "masterVolume": {"object": "master"}, "effectsVolume": {"object": "effects"}}}]}]})";

Slider& slider(TestWorld& w, const char* name) {
    return *w.scene().find(name)->component<Slider>();
}

TEST(VolumeSettings, ShowsTheSavedVolumesAndStoresAndAppliesEachChange) {
    TestWorld w;
    // Only the master volume is stored, which leaves the effects slider to show the fallback.
    ASSERT_TRUE(w.prefs().writeFloat("hhMasterVolume", 0.25f));
    w.load(kMenu, "SettingsMenu");
    w.step();
    EXPECT_FLOAT_EQ(slider(w, "Master").value(), 0.25f);
    EXPECT_FLOAT_EQ(slider(w, "Effects").value(), 1) << "a volume never saved is full";

    slider(w, "Master").setValue(0.75f);
    EXPECT_FLOAT_EQ(w.prefs().readFloat("hhMasterVolume"), 0.75f);
    EXPECT_FLOAT_EQ(w.engine().audioMix().masterVolume, 0.75f);

    slider(w, "Effects").setValue(1.5f); // a slider whose range reaches past full
    // The slider itself accepts 1.5, as its range ends at 2, so the limit of 1 is applied on
    // saving.
    EXPECT_FLOAT_EQ(w.prefs().readFloat("hhEffectsVolume"), 1);
    EXPECT_FLOAT_EQ(w.engine().audioMix().effectsVolume, 1);
    // Zero is a real volume and must not be taken for one never saved, which would give 1.
    slider(w, "Effects").setValue(0);
    EXPECT_FLOAT_EQ(w.engine().audioMix().effectsVolume, 0);
    EXPECT_FLOAT_EQ(w.engine().audioMix().masterVolume, 0.75f);
}

} // namespace
} // namespace hh::test
