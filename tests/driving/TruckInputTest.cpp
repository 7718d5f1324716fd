// The second truck's input: the steering axis, the space bar as brake with the tail lights,
// and the camera, horn and pause keys, once the truck has been found.
#include "driving/TruckInput.hpp"
#include "driving/InputWorld.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

// The truck carries what its controller refers to: two tail lights starting dark, a material for
// their glow and its own AudioSource as the alarm. BrakeInput starts at 0.25, a value that no key
// produces, so any write to it would show.
constexpr const char* kTruckUi = R"({"objects": [
    {"id": "truck", "name": "Truck", "tag": "Player", "components": [
        {"type": "TruckController", "fields": {"canControl": true,
            "backLights": [{"object": "tl"}, {"object": "tr"}], "backLightMaterial": {"object": "mat"},
            "reverseAlram": {"object": "truck"}}},
        {"type": "AudioSource", "fields": {"playOnAwake": false}}]},
    {"id": "tl", "name": "TailLeft", "parent": "truck", "components": [{"type": "Light", "fields": {"intensity": 0}}]},
    {"id": "tr", "name": "TailRight", "parent": "truck", "components": [{"type": "Light", "fields": {"intensity": 0}}]},
    {"id": "mat", "name": "TailLightMaterial", "components": [{"type": "Material"}]},
    {"id": "ui", "name": "TruckUI", "components": [
        {"type": "TruckInput", "fields": {"BrakeInput": 0.25}},
        {"type": "Pause", "fields": {"PauseMenu": {"object": "pauseMenu"}, "ScoreText": {"object": "score"}}},
        {"type": "VehicleHorn", "fields": {"hornSource": {"object": "ui"}, "horn": "sounds/horn.ogg",
            "airBrake": "sounds/air_brake.ogg"}},
        {"type": "AudioSource", "fields": {"playOnAwake": false}}]},
    {"id": "pauseMenu", "name": "PauseMenu", "active": false},
    {"id": "score", "name": "Score", "parent": "pauseMenu", "components": [{"type": "Label"}]},
    {"id": "cam", "name": "Main Camera", "components": [{"type": "Camera", "fields": {"isMain": true}}]},
    {"id": "hood", "name": "Hood", "active": false},
    {"id": "switch", "name": "Switch", "components": [
        {"type": "CameraSwitch", "fields": {"cameras": [null, {"object": "hood"}]}}]}]})";

// Loads the scene without running a frame, so a test can still change objects before anything
// starts, and world.step(n) straight after construction ends in frame n of the key script.
struct TruckWorld : InputWorld {
    explicit TruckWorld(std::string_view keys = "") : InputWorld({}, keys) { load(kTruckUi); }
    // Hides the base class's input(), which looks for an InputSystem; this scene has a TruckInput
    // instead.
    TruckInput& input() { return *scene().findComponent<TruckInput>(); }
    float light(const char* name) { return object(name).component<Light>()->intensity; }
    float glow() {
        return object("TailLightMaterial").component<Material>()->getFloat("_Intensity");
    }
};

TEST(TruckInput, TheSpaceBarBrakesWithTheTailLights) {
    // Space is held from frame 3 to frame 6, both included. Three steps end on the first frame
    // with the bar down.
    TruckWorld world("3-6:Space");
    world.step(3);
    TruckInput& in = world.input();
    // The bar brakes by pushing the throttle to -1, not through BrakeInput, which keeps its loaded
    // value to the end of the test.
    EXPECT_EQ(in.ThrottleInput, -1);
    EXPECT_EQ(world.light("TailLeft"), 1);
    EXPECT_EQ(world.light("TailRight"), 1);
    EXPECT_FLOAT_EQ(world.glow(), 0.1f);
    world.step(4); // the bar comes up in frame 7
    EXPECT_EQ(in.ThrottleInput, 0);
    EXPECT_EQ(world.light("TailLeft"), 0);
    EXPECT_EQ(world.light("TailRight"), 0);
    EXPECT_EQ(world.glow(), 0);
    EXPECT_EQ(in.BrakeInput, 0.25f) << "nothing here changes the brake value";
}

TEST(TruckInput, StartTakesTheTruckAndItsReversingAlarm) {
    TruckWorld world("2-60:Right");
    world.step(30);
    TruckInput& in = world.input();
    // Compares the component itself: the alarm has to be the very AudioSource named by the truck
    // controller's reverseAlram field, not another one in the scene.
    EXPECT_EQ(in.reverseAlarm.get(), world.object("Truck").component<AudioSource>().get());
    EXPECT_EQ(in.SteerInput, 1) << "the axis \"Horizontal\", every frame";
}

TEST(TruckInput, CameraHornAndPauseKeys) {
    // The steps below add up along this script: 3 reaches C, 5 the press of H, 7 its last held
    // frame, 8 its release and 9 Escape. Changing one step count shifts all the checks after it.
    TruckWorld world("3:C 5-7:H 9:Escape");
    AudioSource& horn = *world.object("TruckUI").component<AudioSource>();
    world.step(3);
    EXPECT_TRUE(world.object("Hood").activeSelf());
    EXPECT_FALSE(world.object("Main Camera").activeSelf());
    world.step(2); // H went down in frame 5
    EXPECT_EQ(horn.clip.path, "sounds/horn.ogg");
    // Silences the horn while the key is still down, so that a horn restarted by holding the key
    // in frames 6 and 7 would raise the play count above 1.
    horn.stop();
    world.step(2); // only the press sounds the horn, not holding it
    EXPECT_EQ(horn.playCount(), 1);
    world.step(1); // released in frame 8
    EXPECT_EQ(horn.clip.path, "sounds/air_brake.ogg");
    EXPECT_EQ(horn.playCount(), 2);
    world.step(1);
    EXPECT_TRUE(world.object("PauseMenu").activeSelf());
    EXPECT_EQ(world.engine().time().timeScale, 0);
    // Called directly and checked without a step, so the switch works at once, even with time
    // stopped by the pause. As the second change it leads from Hood back to the main camera.
    world.input().ChangeCamera();
    EXPECT_TRUE(world.object("Main Camera").activeSelf());
}

TEST(TruckInput, WithoutATruckControllerItStaysIdle) {
    struct Case {
        const char* what;
        // Runs after the scene is loaded and before its first frame, so the tags are already
        // changed when the input looks for the truck.
        void (*arrange)(TruckWorld&);
    };
    const Case cases[] = {
        {"no object tagged Player", [](TruckWorld& w) { w.object("Truck").setTag("Untagged"); }},
        {"the Player has no truck controller",
         [](TruckWorld& w) {
             w.object("Truck").setTag("Untagged");
             // Moves the tag to an object that has only a Material: the search by tag succeeds,
             // but there is no TruckController on what it finds.
             w.object("TailLightMaterial").setTag("Player");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // The script presses keys for steering, camera, brake and pause. Right is still down in
        // frame 20, when SteerInput is read, so the 0 there comes from the idle input and not from
        // a released key.
        TruckWorld world("2-60:Right 3:C 4-8:Space 6:Escape");
        c.arrange(world);
        world.step(20);
        EXPECT_EQ(world.input().SteerInput, 0);
        EXPECT_EQ(world.input().ThrottleInput, 0);
        EXPECT_FALSE(world.object("Hood").activeSelf());
        EXPECT_FALSE(world.object("PauseMenu").activeSelf());
        // Counts only lines that mention TruckInput, since other components may log during the
        // same run.
        EXPECT_EQ(log.count("TruckInput"), 0)
            << "the truck's own controller may complain of its missing wheels";
    }
}

} // namespace
} // namespace hh::test
