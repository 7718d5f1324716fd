// The screen settings every run of the game starts with: the smallest text, and the safe
// area's insets the player saved (four pixel counts), a bad value logged and left unused.
#include "app/EngineSetup.hpp"
#include "platform/core/Log.hpp"
#include "progress/ProgressKeys.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hh::test {
namespace {

TEST(ScreenSettings, TheSavedInsetsAreUsedAndABadValueIsLoggedAndLeavesTheDefault) {
    struct Case {
        const char* saved; // null: nothing saved
        std::optional<UiScreen::Insets> insets;
    } cases[] = {
        {nullptr, std::nullopt},
        {"10 20 30 40", UiScreen::Insets{10, 20, 30, 40}},
        {" 0 0 0 48.5 ", UiScreen::Insets{0, 0, 0, 48.5f}},
        {"10 20 30", std::nullopt},
        {"10 20 30 40 50", std::nullopt},
        {"left top right bottom", std::nullopt},
        {"10 -20 30 40", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "nothing saved");
        LogCapture log;
        TestWorld world;
        if (c.saved) {
            ASSERT_TRUE(world.prefs().writeString(keys::kHhSafeArea, c.saved).ok());
        }
        useScreenSettings(world.engine());
        Log::instance().flush();
        UiScreen& screen = world.engine().uiScreen();
        EXPECT_EQ(screen.minimumTextSize(), kMinimumTextSize);
        world.engine().screen().requestResolution(2340, 1080, true);
        world.step();
        const UiScreen::Insets want = c.insets.value_or(UiScreen::defaultInsets({2340, 1080}));
        EXPECT_EQ(screen.safeInsets(), want);
        const bool bad = c.saved && !c.insets;
        EXPECT_EQ(log.count("\"hhSafeArea\" holds"), bad ? 1 : 0) << log.text();
    }
}

} // namespace
} // namespace hh::test
