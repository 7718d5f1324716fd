// The settings menu: what it shows from the store, and what its controls store.
#include "settings/Settings.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "progress/ProgressKeys.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh::test {
namespace {

// Checks the settings menu in both directions: stored preferences must appear on its controls, and
// a changed control must end up in the store. The scene binds the slider and toggles to operations
// of Settings, so setting a control's value from a test runs the whole path down to the store.
// Preferences the menu is to show must be written before Menu::load(), which loads the scene and
// runs one frame. Quality, resolution and view distance are stored at once, but the toggles only
// when the frame ends, so a test has to step before reading those.
constexpr const char* kMenu = R"({"objects": [
    {"id": "res", "name": "Resolution", "components": [{"type": "Label", "fields": {"text": "scene"}}]},
    {"id": "qual", "name": "Quality", "components": [{"type": "Label", "fields": {"text": "scene"}}]},
    {"id": "view", "name": "ViewDistance", "components": [{"type": "Slider", "fields": {
        "minValue": 100, "maxValue": 1000, "onValueChanged": [
        {"target": "s", "component": "Settings", "operation": "SaveViewDistance"}]}}]},
    {"id": "ambient", "name": "AmbientToggle", "components": [{"type": "Toggle", "fields": {"onValueChanged": [
        {"target": "s", "component": "Settings", "operation": "Set_AmbientSound"}]}}]},
    {"id": "fps", "name": "FpsToggle", "components": [{"type": "Toggle", "fields": {"onValueChanged": [
        {"target": "s", "component": "Settings", "operation": "SetFPS"}]}}]},
    {"id": "bloom", "name": "BloomToggle", "components": [{"type": "Toggle", "fields": {"onValueChanged": [
        {"target": "s", "component": "Settings", "operation": "SetBloom"}]}}]},
    {"id": "amplify", "name": "AmplifyToggle", "components": [{"type": "Toggle", "fields": {"onValueChanged": [
        {"target": "s", "component": "Settings", "operation": "SetAmplifyColor"}]}}]},
    {"id": "fog", "name": "FogToggle", "components": [{"type": "Toggle", "fields": {"onValueChanged": [
        {"target": "s", "component": "Settings", "operation": "SetFog"}]}}]},
    {"id": "s", "name": "Settings", "components": [{"type": "Settings", "fields": {
        "AmbientSound": {"object": "ambient"}, "ShowFPS": {"object": "fps"},
        "Bloom": {"object": "bloom"}, "amplifyColor": {"object": "amplify"}, "fog": {"object": "fog"},
        "resolutionState": {"object": "res"}, "qualityState": {"object": "qual"},
        "viewDistance": {"object": "view"}}}]}]})";

// The accessors search by object name, not by the short ids used for the references inside the
// scene, and are of use only after load().
struct Menu {
    TestWorld world;
    void load() {
        world.load(kMenu, "SettingsMenu");
        // The menu fills in its controls as it starts, so a frame has to run before they are read.
        world.step(1);
    }
    Settings& settings() { return *world.scene().findComponent<Settings>(); }
    std::string text(std::string_view name) {
        return world.scene().find(name)->component<Label>()->text;
    }
    Slider& slider() { return *world.scene().find("ViewDistance")->component<Slider>(); }
    Toggle& toggle(std::string_view name) { return *world.scene().find(name)->component<Toggle>(); }
};

TEST(Settings, AFreshInstallShowsTheFirstRunDefaults) {
    Menu m;
    ASSERT_TRUE(writeFirstRunDefaults(m.world.prefs(), 1400));
    m.load();
    Settings& s = m.settings();
    EXPECT_TRUE(s.AmbientSound->isOn());
    EXPECT_TRUE(s.amplifyColor->isOn());
    EXPECT_FALSE(s.ShowFPS->isOn());
    EXPECT_FALSE(s.Bloom->isOn());
    EXPECT_FALSE(s.fog->isOn());
    // 430 lies inside the slider's range of 100 to 1000, so it is shown without being clamped.
    EXPECT_FLOAT_EQ(m.slider().value(), 430);
    EXPECT_EQ(m.text("Quality"), "Fastest");
    EXPECT_EQ(m.text("Resolution"), "720P");
    EXPECT_EQ(m.world.prefs().readInt("Resolution"), 720);
}

TEST(Settings, ShowsTheStoredOptionsAndLabels) {
    // One yesValue is stored for all five switches: 3 shows them on, 7 shows them off. Both labels
    // begin with the text "scene", so finding it afterwards means that the menu had no label for
    // the stored number and left the text alone.
    struct Case {
        int quality, resolution, yesValue;
        const char *qualityText, *resolutionText;
    };
    for (Case c : {Case{3, 506, 3, "Good", "506"}, Case{5, 1080, 3, "Fantastic", "1080P"},
                   Case{2, 900, 7, "scene", "scene"}}) { // no labels of their own; 7 is no
        SCOPED_TRACE(c.qualityText);
        Menu m;
        PreferenceStore& p = m.world.prefs();
        ASSERT_TRUE(p.writeInt("Quality", c.quality));
        ASSERT_TRUE(p.writeInt("Resolution", c.resolution));
        for (const char* key : {"AmbientSound", "ShowFPS", "Bloom", "AmplifyColor", "Fog"})
            ASSERT_TRUE(p.writeInt(key, c.yesValue));
        m.load();
        Settings& s = m.settings();
        bool on = c.yesValue == 3;
        EXPECT_EQ(s.AmbientSound->isOn(), on);
        EXPECT_EQ(s.ShowFPS->isOn(), on);
        EXPECT_EQ(s.Bloom->isOn(), on);
        EXPECT_EQ(s.amplifyColor->isOn(), on);
        EXPECT_EQ(s.fog->isOn(), on);
        EXPECT_EQ(m.text("Quality"), c.qualityText);
        EXPECT_EQ(m.text("Resolution"), c.resolutionText);
        // Opening the menu must not replace the stored resolution, not even 900, for which it has
        // no label.
        EXPECT_EQ(p.readInt("Resolution"), c.resolution);
    }
}

TEST(Settings, TheQualityLevelIsStoredAndSwitchedAtOnce) {
    // The id is stored in every row, while levelInUse and pixelLights are what the engine ends up
    // with. The two part only for 9, which is outside 0..5: the store holds 9, the engine is on
    // level 5 and an error is logged.
    struct Case {
        int id;
        const char* label;
        int levelInUse, pixelLights;
        bool refused;
    };
    for (Case c : {Case{5, "Fantastic", 5, 4, false}, Case{3, "Good", 3, 2, false},
                   Case{0, "Fastest", 0, 0, false}, Case{2, "scene", 2, 1, false},
                   Case{9, "scene", 5, 4, true}}) {
        SCOPED_TRACE(c.id);
        LogCapture log;
        Menu m;
        // With 1 stored the label still reads "scene" after loading, so any other text must come
        // from SetQualityLevel.
        ASSERT_TRUE(m.world.prefs().writeInt("Quality", 1)); // a level without a label
        m.load();
        m.settings().SetQualityLevel(c.id);
        EXPECT_EQ(m.world.prefs().readInt("Quality"), c.id);
        QualitySettings& q = m.world.engine().quality();
        EXPECT_EQ(q.level(), c.levelInUse);
        EXPECT_EQ(q.pixelLightCount, c.pixelLights);
        // An accepted level leaves its expensive changes pending; a refused one leaves nothing to
        // wait for.
        EXPECT_EQ(q.expensiveChangesPending, !c.refused) << "expensive changes wait";
        EXPECT_EQ(m.text("Quality"), c.label);
        // The message names 9, so the other rows also show that no such line is logged for a valid
        // level.
        EXPECT_EQ(log.count("graphics quality level 9 is not one of 0..5"), c.refused ? 1 : 0);
    }
}

TEST(Settings, TheResolutionAndViewDistanceAreStoredOnly) {
    Menu m;
    m.load();
    // Nothing was stored beforehand, so this is the label the menu falls back to.
    ASSERT_EQ(m.text("Resolution"), "720P");
    // The order of the rows matters: 900 has no label, so the text stays at the "1080P" of the row
    // before, though 900 is stored.
    for (auto [id, label] : {std::pair{1080, "1080P"}, {900, "1080P"}, {506, "506"}}) {
        m.settings().SetResolution(id);
        EXPECT_EQ(m.world.prefs().readInt("Resolution"), id);
        EXPECT_EQ(m.text("Resolution"), label);
    }
    EXPECT_FALSE(m.world.engine().screen().pending) << "applied when a level starts";

    m.slider().setValue(612.5f); // the slider's change calls SaveViewDistance
    // 612.5 is exact in binary and within the slider's range, so the exact comparison holds, and
    // it needs no step first.
    EXPECT_EQ(m.world.prefs().readFloat("ViewDistance"), 612.5f);
}

TEST(Settings, OptionsAreSavedAtTheEndOfTheFrameInTheirFinalState) {
    struct Case {
        const char* toggle;
        const char* key;
    };
    // The toggle's object name and the preference key differ, so each row pairs them; a binding to
    // the wrong operation would leave its key unwritten.
    for (Case c : {Case{"AmbientToggle", "AmbientSound"}, Case{"FpsToggle", "ShowFPS"},
                   Case{"BloomToggle", "Bloom"}, Case{"AmplifyToggle", "AmplifyColor"},
                   Case{"FogToggle", "Fog"}}) {
        SCOPED_TRACE(c.key);
        Menu m;
        m.load();
        Toggle& t = m.toggle(c.toggle);
        // With nothing stored the toggle starts off, so this is a real change and fires the
        // binding.
        t.setIsOn(true); // its change calls the menu's set operation
        EXPECT_FALSE(m.world.prefs().has(c.key)) << "nothing is written before the frame ends";
        // Ending the frame carries out the save: on is stored as 3 and, further down, off as 0.
        m.world.step(1);
        EXPECT_EQ(m.world.prefs().readInt(c.key), 3);

        t.setIsOn(false); // off, on and off within one frame: every save writes off
        t.setIsOn(true);
        t.setIsOn(false);
        m.world.step(1);
        EXPECT_EQ(m.world.prefs().readInt(c.key), 0);
    }
}

} // namespace
} // namespace hh::test
