// A scene load says at once whether it will happen, with one log line either way, and a
// refused one leaves the running scene alone.
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

// Each case starts with Menu running, asks for a load, and looks at the answer, the log and the
// active scene, first before the next frame and then after it.
TEST(SceneLoadReport, AcceptedLoadsHappenNextFrameAndRefusalsSayWhy) {
    TempFolder assets;
    const auto scenes = assets.path() / "scenes";
    writeFile(scenes / "Menu.json", R"({"objects": [{"id": "m", "name": "Title"}]})");
    writeFile(scenes / "Garage.json", R"({"objects": [{"id": "g", "name": "Ramp"}]})");
    // The file exists and is in the build list, so a refusal can only come from its contents, the
    // component type "Nope". The load must therefore look inside the file before it answers.
    writeFile(scenes / "Broken.json",
              R"({"objects": [{"id": "b", "components": [{"type": "Nope"}]}]})");
    // The order gives the build indices used below: 0 is Menu, 1 Garage and 2 Broken.
    writeFile(scenes / "build.json", R"({"scenes": ["Menu", "Garage", "Broken"]})");
    TestWorld world(registerAllComponents(), assets.path());
    ASSERT_TRUE(world.engine().loadSceneNow("Menu").ok());

    struct Case {
        std::string what;
        bool accepted;
        std::string line;
    };
    // "../scenes/Garage" would lead to an existing file if joined to the scenes folder as a path,
    // yet it is refused as an unknown name.
    const Case cases[] = {
        {"Garage", true, "scene: loading Garage"},
        {"Missing", false, "scene: Missing refused: No scene named 'Missing'"},
        {"../scenes/Garage", false, "scene: ../scenes/Garage refused: No scene named"},
        {"Broken", false, "scene: Broken refused: "},
        {"#1", true, "scene: loading Garage"},
        {"#2", false, "scene: Broken refused: "},
        {"#9", false, "scene: build index 9 refused: No scene at build index 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // A leading '#' selects the overload taking a build index: "#1" becomes the number 1 and
        // loads Garage.
        const bool accepted = c.what.starts_with('#')
                                  ? world.engine().loadScene(std::stoi(c.what.substr(1)))
                                  : world.engine().loadScene(c.what);
        EXPECT_EQ(accepted, c.accepted);
        // The first count allows one scene line in total, the second shows that it is the expected
        // one.
        EXPECT_EQ(log.count("scene: "), 1) << ::testing::PrintToString(log.lines());
        EXPECT_EQ(log.count(c.line), 1) << ::testing::PrintToString(log.lines());
        EXPECT_EQ(world.engine().activeSceneName(), "Menu") << "nothing changes before the frame";
        world.step();
        EXPECT_EQ(world.engine().activeSceneName(), c.accepted ? "Garage" : "Menu");
        // Returns to Menu, so that an accepted case does not leave Garage running for the next
        // one.
        ASSERT_TRUE(world.engine().loadSceneNow("Menu").ok());
    }

    // A refusal after an accepted load in the same frame leaves the accepted one standing.
    EXPECT_TRUE(world.engine().loadScene("Garage"));
    // The refusal must not clear the load already waiting, so Garage still arrives with the step.
    EXPECT_FALSE(world.engine().loadScene("Broken"));
    world.step();
    EXPECT_EQ(world.engine().activeSceneName(), "Garage");
}

} // namespace
} // namespace hh::test
