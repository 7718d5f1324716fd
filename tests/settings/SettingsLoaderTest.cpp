// The settings applied when a level starts, and the camera's own bloom switch.
#include "platform/audio/AudioSource.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "settings/Settings.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace hh::test {
namespace {

/// A level with a chase camera (bloom on) and a side camera (bloom off), a playing ambient
/// sound, the overlay and the fog shown; `loaderFields` adds to the loader's fields.
std::string level(std::string_view loaderFields = "") {
    // The first raw string stops inside the SettingsLoader's "fields" object, after "fogParticle",
    // and the last literal closes fields, component, list, object, list and root. So
    // `loaderFields` must be bare members with a leading comma, such as `, "mainCamera":
    // {"object": "side"}`; an empty string leaves valid JSON as well.
    return std::string(R"({"objects": [
    {"id": "truck", "name": "Truck", "tag": "Player", "components": [
        {"type": "RigidBody", "fields": {"useGravity": false}}, {"type": "SphereCollider"}]},
    {"id": "cam", "name": "Main Camera", "position": [0, 5, -10], "components": [
        {"type": "Camera", "fields": {"isMain": true}}, {"type": "BloomEffect"},
        {"type": "SmoothFollow"}]},
    {"id": "side", "name": "Side Camera", "components": [
        {"type": "Camera", "fields": {"farClip": 800}}, {"type": "BloomEffect", "enabled": false}]},
    {"id": "plain", "name": "Plain Camera", "components": [{"type": "Camera"}]},
    {"id": "amb", "name": "Ambient", "components": [{"type": "AudioSource", "fields": {
        "clip": "sounds/ambient_loop.ogg", "loop": true}}]},
    {"id": "over", "name": "Overlay"},
    {"id": "fog", "name": "Fog"},
    {"id": "load", "name": "Loader", "components": [{"type": "SettingsLoader", "fields": {
        "AmbiantSound": {"object": "amb"}, "overlay": {"object": "over"},
        "fogParticle": {"object": "fog"})") +
           std::string(loaderFields) + "}}]}]}";
}

// A world whose stored preferences exist before any scene does: a test writes its settings through
// `world.prefs()` first and calls `load()` after, because the loader reads them as the level
// starts. The accessors look objects up by their "name", while references between components in
// the JSON use the "id".
struct Level {
    TestWorld world;
    Level() { EXPECT_TRUE(world.prefs().writeInt("Loaded", 3)); } // no reload by the camera
    // The single step runs the components' start, so the settings have been applied when this
    // returns.
    void load(std::string_view json = level()) {
        world.load(json, "Level2");
        world.step(1);
    }
    SceneObject& object(std::string_view name) { return objectNamed(world.scene(), name); }
    // Dereferenced unchecked, here and in the two helpers below: the named object must carry the
    // component. "Plain Camera" has no BloomEffect, so `bloom()` must not be asked about it.
    Camera& camera(std::string_view name) { return *object(name).component<Camera>(); }
    bool bloom(std::string_view name) { return object(name).component<BloomEffect>()->enabled(); }
    bool ambientPlaying() { return object("Ambient").component<AudioSource>()->isPlaying(); }
};

// Each row gets its own world, so no stored value leaks into the next. The four switches are
// stored as integers and count as on only at exactly 3; the expectations compare with 3 for that
// reason.
TEST(SettingsLoader, AppliesTheStoredSettingsToTheLevel) {
    struct Case {
        const char* what;
        int ambient, bloom, fog, overlay;
        std::optional<float> viewDistance; // none: missing
        float farClip;
    };
    // Every ordered comparison with NaN is false, so a plain "zero or less" test would let it
    // through; its row requires the same fallback as a missing value.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The view distance becomes the main camera's far clip. Missing, zero, negative and NaN values
    // give 430, a positive one that is too small is raised (0.5 gives 10), and 1200.5 passes
    // unchanged.
    for (const Case& c : {
             Case{"all on", 3, 3, 3, 3, 600, 600},
             Case{"all off", 0, 0, 0, 0, 430, 430},
             Case{"not 3 is off", 7, 1, 2, 5, 1200.5f, 1200.5f},
             Case{"view distance missing", 3, 0, 0, 0, std::nullopt, 430},
             Case{"view distance 0", 3, 0, 0, 0, 0.0f, 430},
             Case{"view distance negative", 3, 0, 0, 0, -50.0f, 430},
             Case{"view distance not a number", 3, 0, 0, 0, nan, 430},
             Case{"view distance tiny", 3, 0, 0, 0, 0.5f, 10},
         }) {
        SCOPED_TRACE(c.what);
        Level l;
        PreferenceStore& p = l.world.prefs();
        ASSERT_TRUE(p.writeInt("AmbientSound", c.ambient));
        ASSERT_TRUE(p.writeInt("Bloom", c.bloom));
        ASSERT_TRUE(p.writeInt("Fog", c.fog));
        ASSERT_TRUE(p.writeInt("Overlay", c.overlay));
        // The missing row leaves the key unwritten, which is a different case from a stored 0.
        if (c.viewDistance) {
            ASSERT_TRUE(p.writeFloat("ViewDistance", *c.viewDistance));
        }
        l.load();
        EXPECT_EQ(l.ambientPlaying(), c.ambient == 3);
        EXPECT_EQ(l.bloom("Main Camera"), c.bloom == 3);
        EXPECT_EQ(l.object("Fog").activeSelf(), c.fog == 3);
        EXPECT_EQ(l.object("Overlay").activeSelf(), c.overlay == 3);
        EXPECT_FLOAT_EQ(l.camera("Main Camera").farClip, c.farClip);
        EXPECT_FLOAT_EQ(l.camera("Side Camera").farClip, 800) << "only the main camera";
        // It starts disabled in the scene and must stay so even in the row that stores Bloom as 3.
        EXPECT_FALSE(l.bloom("Side Camera"));
    }
}

// Side Camera starts with far clip 800 and its bloom disabled, so 250 and an enabled bloom can
// only come from the loader. The scene gives Main Camera no far clip, so 1000 is the component's
// own default, left untouched.
TEST(SettingsLoader, ACameraSetInTheSceneIsTheOneSetUp) {
    Level l;
    ASSERT_TRUE(l.world.prefs().writeInt("Bloom", 3));
    ASSERT_TRUE(l.world.prefs().writeFloat("ViewDistance", 250));
    l.load(level(R"(, "mainCamera": {"object": "side"})"));
    EXPECT_FLOAT_EQ(l.camera("Side Camera").farClip, 250);
    EXPECT_TRUE(l.bloom("Side Camera"));
    EXPECT_FLOAT_EQ(l.camera("Main Camera").farClip, 1000);
    EXPECT_TRUE(l.bloom("Main Camera")) << "as the scene has it";
}

// Pins the order of the loader's steps: far clip, then bloom, then fog. Plain Camera has no
// BloomEffect, so the start fails at the second step with one logged error; the 300 is already
// set, and the fog stays shown although 0 is stored for it.
TEST(SettingsLoader, ACameraWithoutBloomEndsTheStartBeforeTheFog) {
    LogCapture log;
    Level l;
    ASSERT_TRUE(l.world.prefs().writeInt("Fog", 0));
    ASSERT_TRUE(l.world.prefs().writeFloat("ViewDistance", 300));
    l.load(level(R"(, "mainCamera": {"object": "plain"})"));
    EXPECT_FLOAT_EQ(l.camera("Plain Camera").farClip, 300) << "set before the failing step";
    EXPECT_TRUE(l.object("Fog").activeSelf());
    EXPECT_EQ(log.count("Error in SettingsLoader on 'Loader'"), 1);
}

// The player's choices in the settings menu, then the next level start.
TEST(SettingsLoader, WhatTheMenuStoresIsAppliedInTheNextLevel) {
    // One world serves both scenes, since its preferences carry the choices from the menu to the
    // level.
    Level l;
    l.world.load(R"({"objects": [
        {"id": "res", "components": [{"type": "Label"}]},
        {"id": "qual", "components": [{"type": "Label"}]},
        {"id": "view", "components": [{"type": "Slider", "fields": {"minValue": 50, "maxValue": 1000}}]},
        {"id": "ambient", "components": [{"type": "Toggle", "fields": {"isOn": true}}]},
        {"id": "bloom", "components": [{"type": "Toggle"}]},
        {"id": "fog", "components": [{"type": "Toggle"}]},
        {"id": "fps", "components": [{"type": "Toggle"}]},
        {"id": "amplify", "components": [{"type": "Toggle"}]},
        {"id": "s", "components": [{"type": "Settings", "fields": {"resolutionState": {"object": "res"},
            "qualityState": {"object": "qual"}, "viewDistance": {"object": "view"},
            "AmbientSound": {"object": "ambient"}, "Bloom": {"object": "bloom"}, "fog": {"object": "fog"},
            "ShowFPS": {"object": "fps"}, "amplifyColor": {"object": "amplify"}}}]}]})",
                 "SettingsMenu");
    l.world.step(1);
    // This refers into the menu scene, so it is used only before the level is loaded below.
    Settings& menu = *l.world.scene().findComponent<Settings>();
    menu.SetResolution(1080);
    // 275 lies inside the slider's 50 to 1000. Moving the slider and saving are separate calls
    // here, and the save has to come second to store the new value.
    menu.viewDistance->setValue(275);
    menu.SaveViewDistance();
    menu.AmbientSound->setIsOn(false);
    menu.Bloom->setIsOn(true);
    menu.fog->setIsOn(true);
    menu.Set_AmbientSound(); // what the toggles' bindings would call
    menu.SetBloom();
    menu.SetFog();
    l.world.step(1);

    l.load();
    l.world.step(1);
    EXPECT_FLOAT_EQ(l.camera("Main Camera").farClip, 275);
    EXPECT_TRUE(l.bloom("Main Camera"));
    EXPECT_TRUE(l.object("Fog").activeSelf());
    EXPECT_FALSE(l.ambientPlaying());
    EXPECT_FALSE(l.object("Overlay").activeSelf()) << "nothing writes \"Overlay\"";
    // The resolution belongs to the engine, not to a scene: choosing 1080 gave 1920 by 1080 full
    // screen, and that still holds after the level has loaded.
    const Screen& screen = l.world.engine().screen();
    EXPECT_EQ(screen.width, 1920);
    EXPECT_EQ(screen.height, 1080);
    EXPECT_TRUE(screen.fullScreen);
}

// The bloom starts in the opposite state to the one expected, so a row passes only if EffectLoader
// really switched it. The 4 shows that a nonzero value other than 3 is still off.
TEST(EffectLoader, SwitchesItsCamerasBloomAsStored) {
    for (auto [stored, on] : {std::pair{3, true}, {0, false}, {4, false}}) {
        SCOPED_TRACE(stored);
        TestWorld world;
        ASSERT_TRUE(world.prefs().writeInt("Bloom", stored));
        world.load(R"({"objects": [{"id": "cam", "name": "Cam", "components": [
            {"type": "Camera", "fields": {"isMain": true}}, {"type": "BloomEffect", "enabled": )" +
                   std::string(on ? "false" : "true") + R"(}, {"type": "EffectLoader"}]}]})");
        world.step(1);
        EXPECT_EQ(world.scene().find("Cam")->component<BloomEffect>()->enabled(), on);
    }
}

} // namespace
} // namespace hh::test
