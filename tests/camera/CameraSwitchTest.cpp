// The camera switcher: views cycled one at a time, buttons choosing a view, flares pointed
// at the active view, and a bad view id refused.
#include "camera/CameraSwitch.hpp"
#include "effects/FlareLookAt.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hh::test {
namespace {

// Entry 0 of the list is a placeholder for the object named "Main Camera".
constexpr const char* kViews = R"({"objects": [
    {"id": "main", "name": "Main Camera", "components": [{"type": "Camera", "fields": {"isMain": true}}]},
    {"id": "hood", "name": "Hood", "active": false, "components": [{"type": "Camera"}]},
    {"id": "side", "name": "Side", "active": false, "components": [{"type": "Camera"}]},
    {"id": "switch", "name": "Switch", "components": [{"type": "CameraSwitch",
        "fields": {"cameras": [{"object": "side"}, {"object": "hood"}, {"object": "side"}]}}]},
    {"id": "f1", "name": "Sun", "tag": "Flare", "components": [{"type": "FlareLookAt"}]},
    {"id": "f2", "name": "Lamp", "tag": "Flare", "components": [{"type": "FlareLookAt"}]}]})";

struct CameraSwitchTest : ::testing::Test {
    CameraSwitchTest() {
        world.load(kViews);
        world.step(1);
        cams = world.scene().findComponent<CameraSwitch>();
        for (const char* name : {"Main Camera", "Hood", "Side"}) {
            views.push_back(world.scene().objects()[views.size()]);
            EXPECT_EQ(views.back()->name(), name);
        }
    }
    /// Which views are active, as "100" for the main camera only.
    std::string active() const {
        std::string out;
        for (auto& v : views)
            out += v->activeSelf() ? '1' : '0';
        return out;
    }
    /// Every flare faces this view.
    void expectFlaresOn(int view) {
        for (auto& flare : world.scene().findComponents<FlareLookAt>())
            EXPECT_EQ(flare->cam.get(), views[view].get()) << flare->object().name();
    }
    TestWorld world;
    Ref<CameraSwitch> cams;
    std::vector<std::shared_ptr<SceneObject>> views;
};

TEST_F(CameraSwitchTest, NextCameraCyclesTheViewsFromTheMainCamera) {
    EXPECT_EQ(active(), "100") << "the start activates nothing";
    const char* expected[] = {"010", "001", "100", "010"};
    int view[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        cams->NextCamera();
        EXPECT_EQ(active(), expected[i]) << "step " << i;
        expectFlaresOn(view[i]);
    }
}

TEST_F(CameraSwitchTest, SelectCameraLeavesWhereNextCameraGoesOnFrom) {
    cams->SelectCamera(1);
    EXPECT_EQ(active(), "010");
    expectFlaresOn(1);
    cams->NextCamera(); // after the view NextCamera last chose (0), not after 1
    EXPECT_EQ(active(), "010");
    cams->SelectCamera(0);
    EXPECT_EQ(active(), "100");
    expectFlaresOn(0);
    cams->NextCamera(); // on from 1
    EXPECT_EQ(active(), "001");
}

TEST_F(CameraSwitchTest, ABadViewIdChangesNothing) {
    LogCapture log;
    cams->SelectCamera(1);
    for (int bad : {3, -1, 1000})
        cams->SelectCamera(bad);
    EXPECT_EQ(active(), "010") << "the level keeps its view";
    expectFlaresOn(1);
    EXPECT_EQ(log.count("no camera view"), 3);
}

} // namespace
} // namespace hh::test
