// The logo splash fades its labels in, holds them, fades them out and loads the next scene.
#include "splash/SimpleSplashScreen.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hh::test {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "video";
constexpr float kStep = 0.25f; // exact in binary, so the times below are exact

/// A splash scene of two labels; without `secondLabel` its second reference is left unset.
std::string splashScene(float fadingTime, bool secondLabel = true) {
    std::string second =
        secondLabel ? R"("splashText1": {"object": "b", "component": "Label"},)" : "";
    return R"({"objects": [
        {"id": "a", "name": "Studio", "components": [{"type": "Label", "fields": {"text": "A"}}]},
        {"id": "b", "name": "Presents", "components": [{"type": "Label", "fields": {"text": "B"}}]},
        {"id": "s", "name": "Splash", "components": [{"type": "SimpleSplashScreen", "fields": {
            "splashText": {"object": "a", "component": "Label"}, )" +
           second + R"( "loadLevel": "Menu", "fadingTime": )" + std::to_string(fadingTime) +
           "}}]}]}";
}

TEST(SimpleSplashScreen, FadesInHoldsFadesOutAndLoadsAfterFadingTimePlusOne) {
    struct Case {
        float fadingTime;
        float loadsAt;                 // seconds of game time after the first frame
        std::vector<float> alphaAt[2]; // pairs: time, alpha of both labels
    };
    const Case cases[] = {
        {3, 4, {{0.5f, 1, 2, 3, 3.5f, 3.75f}, {0.5f, 1, 1, 1, 0.5f, 0.25f}}},
        // The fade-out starts before the fade-in has finished, from the opacity reached.
        {0.5f, 1.5f, {{0.25f, 0.5f, 0.75f, 1.25f}, {0.25f, 0.5f, 0.375f, 0.125f}}},
        {1, 2, {{0.5f, 1, 1.5f, 1.75f}, {0.5f, 1, 0.5f, 0.25f}}},
    };
    for (const Case& c : cases) {
        TestWorld world(registerAllComponents(), kFixtures);
        world.load(splashScene(c.fadingTime), "Logo");
        auto labels = world.scene().findComponents<Label>();
        ASSERT_EQ(labels.size(), 2u);
        world.engine().runFrame(kStep); // the first frame starts the routine at 0.25 s
        for (auto& l : labels)
            EXPECT_FLOAT_EQ(l->alpha(), 0) << "transparent at once";
        float now = 0;
        std::size_t next = 0;
        while (world.engine().activeSceneName() == "Logo" && now < 10) {
            world.engine().runFrame(kStep);
            now += kStep;
            if (next < c.alphaAt[0].size() && now == c.alphaAt[0][next]) {
                for (auto& l : labels)
                    EXPECT_FLOAT_EQ(l->alpha(), c.alphaAt[1][next])
                        << "fadingTime " << c.fadingTime << " at " << now << " s";
                ++next;
            }
        }
        EXPECT_EQ(next, c.alphaAt[0].size()) << "every moment checked";
        // The load is asked for in the frame the routine ends and done at the next one.
        EXPECT_FLOAT_EQ(now - kStep, c.loadsAt) << "fadingTime " << c.fadingTime;
        EXPECT_EQ(world.engine().activeSceneName(), "Menu");
    }
}

TEST(SimpleSplashScreen, AMissingLabelOrSceneKeepsTheSplashOnScreenWithALogLine) {
    struct Case {
        std::string scene;
        const char* logged;
    };
    std::string unknown = splashScene(1);
    unknown.replace(unknown.find("\"Menu\""), 6, "\"Nowhere\"");
    const Case cases[] = {{splashScene(1, false), "SimpleSplashScreen"}, {unknown, "Nowhere"}};
    for (const Case& c : cases) {
        LogCapture log;
        TestWorld world(registerAllComponents(), kFixtures);
        world.load(c.scene, "Logo");
        world.simulate(5);
        EXPECT_EQ(world.engine().activeSceneName(), "Logo") << c.logged;
        EXPECT_EQ(log.count(c.logged), 1) << c.logged;
        EXPECT_EQ(log.lines().size(), 1u) << c.logged;
    }
}

TEST(SimpleSplashScreen, TheGamesSplashLeadsToTheMainMenu) {
    TestWorld world;
    ASSERT_TRUE(world.engine().loadSceneNow("Splash").ok());
    world.simulate(3.9f);
    EXPECT_EQ(world.engine().activeSceneName(), "Splash");
    world.simulate(0.2f);
    EXPECT_EQ(world.engine().activeSceneName(), "MainMenu");
}

} // namespace
} // namespace hh::test
