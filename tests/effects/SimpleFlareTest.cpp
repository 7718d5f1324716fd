// Lens flares: scale with the camera's distance for both growth types, turn only while
// seen, and hide while a wall blocks the line of sight (checked on game time).
#include "effects/SimpleFlare.hpp"
#include "effects/CenterLensFlare.hpp"
#include "effects/FlareLookAt.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh::test {
namespace {

// A camera at the origin looking along +z and a flare `z` metres ahead of it.
std::string flareScene(float z, const std::string& fields, const std::string& extra = "") {
    // `fields` is spliced in as the component's JSON members, so an empty string leaves its
    // defaults. `extra` follows the flare object directly and so has to begin with a comma. The
    // far clip of 5000 keeps a flare at 1001 m within the camera's range, so the 1000 m limit
    // tested below is the flare's own.
    return R"({"objects": [
    {"id": "cam", "name": "Main Camera", "components": [{"type": "Camera", "fields": {"isMain": true, "farClip": 5000}}]},
    {"id": "flare", "name": "Sun Flare", "tag": "Flare", "position": [0, 0, )" +
           std::to_string(z) + R"(],
     "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:quad"}},
                    {"type": "SimpleFlare", "fields": {)" +
           fields + "}}]}" + extra + "]}";
}

// Finds the flare by the name flareScene gives it and uses the result unchecked, so such a scene
// has to be loaded first.
Vector3 flareScale(TestWorld& world) {
    return world.scene().find("Sun Flare")->transform().localScale();
}

TEST(SimpleFlare, ScaleFollowsTheCameraDistanceUpToItsLimit) {
    struct Case {
        const char* fields;
        float z;
        Vector3 scale;
    };
    // Both types grow by 0.03 a metre, Negative from 1 and Positive from 0: at 200 m that is 1 + 6
    // = 7 against 6. The limit of 1000 m is included (31 and 30), while at 1001 m the scale stays
    // at the 1 it started with. Without an "axis", x alone grows.
    for (const Case& c : {Case{R"("flareType": "Negative")", 200, {7, 1, 1}},
                          Case{R"("flareType": "Negative")", 1000, {31, 1, 1}},
                          Case{R"("flareType": "Negative")", 1001, {1, 1, 1}},
                          Case{R"("flareType": "Negative", "axis": "XY")", 200, {7, 7, 1}},
                          Case{R"("flareType": "Positive")", 200, {6, 1, 1}},
                          Case{R"("flareType": "Positive")", 50, {1.5f, 1, 1}},
                          Case{R"("flareType": "Positive", "axis": "Y")", 1000, {1, 30, 1}},
                          Case{R"("flareType": "Positive")", 1001, {1, 1, 1}}}) {
        SCOPED_TRACE(std::string(c.fields) + " at " + std::to_string(c.z));
        // A new world puts the flare back at scale 1, which the 1001 m rows rely on.
        TestWorld world;
        world.load(flareScene(c.z, c.fields));
        world.step(2);
        Vector3 s = flareScale(world);
        EXPECT_NEAR(s.x, c.scale.x, 1e-3f);
        EXPECT_NEAR(s.y, c.scale.y, 1e-3f);
        EXPECT_NEAR(s.z, c.scale.z, 1e-3f);
    }
}

TEST(SimpleFlare, BeyondItsDistanceTheScaleKeepsItsLastValue) {
    TestWorld world;
    world.load(flareScene(200, ""));
    world.step(2);
    // The frames at 200 m have already set x to 7, so a 7 after the move means the updates
    // stopped; a reset would show as 1.
    world.scene().find("Main Camera")->transform().setPosition({0, 0, -900}); // 1100 away
    world.step(2);
    EXPECT_NEAR(flareScale(world).x, 7, 1e-3f);
}

TEST(SimpleFlare, TurnsWithTheCameraOnlyWhileVisible) {
    TestWorld world;
    // Behind the camera: never seen, so never turned.
    world.load(flareScene(-50, ""));
    // Without this turn the camera's rotation would itself be identity, and a flare that wrongly
    // copied it would still pass.
    world.scene().find("Main Camera")->transform().setEulerAngles({0, 30, 0});
    world.step(3);
    EXPECT_EQ(world.scene().find("Sun Flare")->transform().rotation(), Quaternion::identity());

    world.load(flareScene(50, ""));
    // Ten degrees leave the flare, straight ahead on +z, inside the view, so this time it has to
    // take over the camera's rotation.
    world.scene().find("Main Camera")->transform().setEulerAngles({0, 10, 0});
    world.step(3);
    Quaternion camera = world.scene().find("Main Camera")->transform().rotation();
    Quaternion flare = world.scene().find("Sun Flare")->transform().rotation();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; its
    // absolute value accepts both.
    EXPECT_NEAR(
        std::abs(camera.x * flare.x + camera.y * flare.y + camera.z * flare.z + camera.w * flare.w),
        1, 1e-5f);
}

// A wall halfway between camera and flare hides the flare at the next check.
TEST(SimpleFlare, AWallHidesTheFlareWithinOneCheckAndAFrozenClockStopsTheChecks) {
    const std::string wall = R"(,
    {"id": "wall", "name": "Wall", "position": [0, 0, 25], "components": [{"type": "BoxCollider", "fields": {"size": [10, 10, 1]}}]})";
    TestWorld world;
    world.load(flareScene(50, "", wall));
    Ref<MeshRenderer> mesh = world.scene().find("Sun Flare")->component<MeshRenderer>();
    world.simulate(0.25f);
    EXPECT_TRUE(mesh->enabled()) << "no check before 0.3 s";
    world.simulate(0.1f);
    EXPECT_FALSE(mesh->enabled());

    // The wall goes; with the clock frozen nothing is checked, and then the next check shows it.
    world.scene().find("Wall")->destroy();
    // Two seconds would hold several 0.3 s checks on a running clock, so a mesh that is still
    // hidden shows that the interval counts game time.
    world.engine().setTimeScale(0);
    world.simulate(2);
    EXPECT_FALSE(mesh->enabled());
    world.engine().setTimeScale(1);
    // Longer than one 0.3 s interval, so a check falls inside it wherever the timer stood when the
    // clock froze.
    world.simulate(0.35f);
    EXPECT_TRUE(mesh->enabled());
}

TEST(FlareLookAt, FacesTheMainCameraOnceSeenAndAnotherWhenTold) {
    TestWorld world;
    world.load(R"({"objects": [
    {"id": "cam", "name": "Main Camera", "position": [0, 0, 0], "components": [{"type": "Camera", "fields": {"isMain": true}}]},
    {"id": "other", "name": "Other", "position": [10, 0, 20]},
    {"id": "f", "name": "F", "position": [0, 0, 20], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "primitive:quad"}}, {"type": "FlareLookAt"}]}]})");
    world.step(2);
    Ref<SceneObject> flare = world.scene().find("F");
    Vector3 forward = flare->transform().forward();
    EXPECT_NEAR(forward.z, -1, 1e-4f) << "looks back at the camera";
    // Setting `cam` overrides the main camera. The other object is at (10, 0, 20) and the flare at
    // (0, 0, 20), so facing it means looking along +x.
    flare->component<FlareLookAt>()->cam = world.scene().find("Other");
    world.step(1);
    forward = flare->transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-4f);
}

TEST(CenterLensFlare, ShowsAndHidesItsParentsMesh) {
    TestWorld world;
    world.load(R"({"objects": [
    {"id": "cam", "name": "Main Camera", "components": [{"type": "Camera", "fields": {"isMain": true}}]},
    {"id": "sun", "name": "Sun", "position": [0, 0, 30], "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:quad"}}]},
    {"id": "probe", "name": "Probe", "parent": "sun", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "primitive:quad"}}, {"type": "CenterLensFlare"}]}]})");
    // The probe's own renderer comes first up the chain: once seen it stays enabled.
    world.step(2);
    Ref<CenterLensFlare> centre = world.scene().findComponent<CenterLensFlare>();
    EXPECT_TRUE(centre->visible);
    // Half a turn puts the probe behind the camera. Its own renderer goes off with `visible`,
    // while the sun's, one step further up the chain, is left alone.
    world.scene().find("Main Camera")->transform().setEulerAngles({0, 180, 0});
    world.step(1);
    EXPECT_FALSE(centre->visible);
    EXPECT_FALSE(world.scene().find("Probe")->component<MeshRenderer>()->enabled());
    EXPECT_TRUE(world.scene().find("Sun")->component<MeshRenderer>()->enabled());
}

} // namespace
} // namespace hh::test
