// Every scene and every template of assets/ loads and runs its first seconds without an
// error line: no refused field, no failing call, no missing asset.
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace hh::test {
namespace {

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(HILLHAUL_ASSETS_DIR) + "/" + folder))
        if (e.path().extension() == ".json" && e.path().stem() != "build")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// The lines that report something wrong: all but what a running level says as it goes.
std::string errorLines(const LogCapture& log) {
    // The advertising manager writes each service event to the log; its set-up succeeding is
    // one of them.
    return log.textWithout({"screen: ", "level: ", "scene: loading ", "Init Success"});
}

TEST(Assets, EverySceneLoadsAndRunsFiveSecondsWithoutAnErrorLine) {
    std::vector<std::string> scenes = namesIn("scenes");
    ASSERT_GE(scenes.size(), 3u);
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        LogCapture log;
        TestWorld world;
        Status loaded = world.engine().loadSceneNow(name);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        if (!loaded.ok()) continue;
        world.simulate(5);
        Log::instance().flush();
        EXPECT_EQ(errorLines(log), "");
    }
}

TEST(Assets, EveryTemplateMakesACopyThatRunsWithoutAnErrorLine) {
    std::vector<std::string> templates = namesIn("templates");
    ASSERT_GE(templates.size(), 5u);
    for (const std::string& name : templates) {
        SCOPED_TRACE(name);
        LogCapture log;
        TestWorld world;
        // Tried as the garage shows a truck: in a level, a truck's upgrades need the level's
        // run, which the scenes above cover.
        world.load(R"({"objects": [{"id": "floor", "position": [0, -1, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [200, 2, 200]}}]}]})",
                   "TemplateGarage");
        EXPECT_TRUE(world.engine().instantiate(name, {0, 1.5f, 0}, {}));
        world.simulate(3);
        Log::instance().flush();
        EXPECT_EQ(errorLines(log), "");
    }
}

} // namespace
} // namespace hh::test
