// The menu's line about saving: each notice of the store is drawn once, across the top of
// the screen, for a few seconds of real time, paused or not.
#include "menu/SaveNotice.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace hh::test {
namespace {

constexpr const char* kMenu = R"({"objects": [
    {"id": "n", "name": "SaveNotice", "components": [{"type": "SaveNotice"}]}]})";

std::vector<std::string> drawn(TestWorld& world) {
    std::vector<std::string> texts;
    for (const Overlay::Text& t : world.engine().overlay().texts())
        texts.push_back(t.text);
    return texts;
}

using Lines = std::vector<std::string>;

TEST(SaveNotice, EachNoticeIsShownOnceForAFewSeconds) {
    LogCapture log;
    TestWorld world;
    world.load(kMenu, "MainMenu");
    world.step();
    EXPECT_EQ(drawn(world), Lines{});

    world.prefs().notify("The truck was not bought");
    world.engine().setTimeScale(0); // a paused game counts the seconds all the same
    world.step();
    EXPECT_EQ(drawn(world), Lines{"The truck was not bought"});
    EXPECT_EQ(log.count("The truck was not bought"), 1) << "and in the log";
    world.step(static_cast<int>(SaveNotice::kShowSeconds * 60) - 2);
    EXPECT_EQ(drawn(world), Lines{"The truck was not bought"});
    world.step(2);
    EXPECT_EQ(drawn(world), Lines{});

    world.prefs().notify("The fuel upgrade was not bought");
    world.step();
    world.load(kMenu, "MainMenu"); // the menu again: what was shown is not shown twice
    world.step(2);
    EXPECT_EQ(drawn(world), Lines{});
}

// Progress that cannot be saved is said in the first menu that can say it, then no more.
TEST(SaveNotice, AStoreThatCannotSaveIsSaidOnce) {
    TempFolder folder;
    const auto file = folder.path() / "progress.db";
    std::filesystem::create_directory(file); // in the way: nothing can be kept
    LogCapture log;
    TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR, nullptr,
                    std::make_unique<PreferenceStore>(PreferenceStore::openFile(file)));
    world.load(kMenu, "MainMenu");
    world.step();
    const Lines shown = drawn(world);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Progress cannot be saved this session", 0), 0u) << shown[0];
    world.load(kMenu, "MainMenu");
    world.step();
    EXPECT_EQ(drawn(world), Lines{});
}

} // namespace
} // namespace hh::test
