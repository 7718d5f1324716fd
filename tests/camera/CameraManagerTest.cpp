// The name-based camera switcher: one enabled camera at a time, found by name at the start.
#include "camera/CameraManager.hpp"
#include "platform/render/Camera.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh::test {
namespace {

// The scene's own list of cameras is discarded for the named ones.
constexpr const char* kCameras = R"({"objects": [
    {"id": "a", "name": "CamA", "components": [{"type": "Camera"}]},
    {"id": "b", "name": "CamB", "components": [{"type": "Camera"}]},
    {"id": "c", "name": "CamC", "components": [{"type": "Camera"}]},
    {"id": "m", "name": "Manager", "components": [{"type": "CameraManager", "fields": {
        "Cams": [{"object": "c"}], "camerasName": ["CamA", "CamB", "CamC"]}}]}]})";

struct CameraManagerTest : ::testing::Test {
    CameraManagerTest() {
        world.load(kCameras);
        manager = world.scene().findComponent<CameraManager>();
    }
    /// Which cameras are enabled, as "100" for CamA only.
    std::string enabled() {
        std::string out;
        for (const char* name : {"CamA", "CamB", "CamC"})
            out += world.scene().find(name)->component<Camera>()->enabled() ? '1' : '0';
        return out;
    }
    TestWorld world;
    Ref<CameraManager> manager;
};

TEST_F(CameraManagerTest, StartEnablesTheFirstNamedCameraOnly) {
    manager->NextCam();
    EXPECT_EQ(enabled(), "111") << "refused before the start";
    world.step(1);
    EXPECT_TRUE(manager->canChangeCamera);
    ASSERT_EQ(manager->Cams.size(), 3);
    EXPECT_EQ(manager->Cams[0]->object().name(), "CamA");
    EXPECT_EQ(enabled(), "100");
}

TEST_F(CameraManagerTest, NextCamCyclesAndActivateCamDoesNotMoveIt) {
    world.step(1);
    manager->NextCam();
    EXPECT_EQ(enabled(), "010");
    manager->ActivateCam(0);
    EXPECT_EQ(enabled(), "100");
    manager->NextCam(); // on from CamB, the one NextCam chose
    EXPECT_EQ(enabled(), "001");
    manager->NextCam();
    EXPECT_EQ(enabled(), "100");
}

TEST_F(CameraManagerTest, ABadIndexLeavesTheCamerasAsTheyAre) {
    LogCapture log;
    world.step(1);
    manager->ActivateCam(1);
    for (int bad : {3, -1})
        manager->ActivateCam(bad);
    EXPECT_EQ(enabled(), "010");
    EXPECT_EQ(log.count("no camera"), 2);
}

} // namespace
} // namespace hh::test
