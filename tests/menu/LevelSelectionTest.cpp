// The main menu's level selection: level buttons and their locks, the level and mode
// choices, night mode, and scene changes behind the loading panel.
#include "menu/LevelSelect.hpp"
#include "menu/MainMenu.hpp"
#include "menu/SelectionMenu.hpp"
#include "menu/level_script.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Toggle.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hh::test {
namespace {

// Opens the fixture's main menu, calls the methods of its components directly and checks the
// stored preferences, the objects shown and the active scene. Preferences are the state the
// components share, so a test writes what the menu should find before it calls openMenu. Some
// effects are there as soon as a call returns, while scene changes and the night mode setting need
// a further frame; where the checks stand relative to step() is therefore part of what is tested.
// A new TestWorld for each case keeps stored keys from leaking into the next.
const std::filesystem::path kAssets = std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "garage";

// The fixture's menu has four level buttons; their lock components come first in the file,
// before the level list that opens the buttons.
constexpr int kButtons = 4;

// An ASSERT that fails here ends this helper alone; the calling test carries on.
void openMenu(TestWorld& world) {
    Status s = world.engine().loadSceneNow("MainMenu");
    ASSERT_TRUE(s.ok()) << s.error();
    world.step();
}

// The button number is the child's position under "Levels". Neither the lookup nor the index is
// checked, so the menu has to be open and i below kButtons.
SceneObject& button(TestWorld& world, int i) {
    return *world.scene().find("Levels")->children()[static_cast<std::size_t>(i)];
}

TEST(LevelButtons, OpenUpToOnePastTheLevelsClearedAndHideThoseLocks) {
    struct Case {
        std::optional<int> cleared; // none: never written
        // One more than the cleared count, capped at the four buttons: 0 gives 1, 3 gives 4, and
        // both 4 and 40 stay at 4.
        int open;
    };
    for (Case c :
         {Case{std::nullopt, 1}, Case{0, 1}, Case{1, 2}, Case{3, 4}, Case{4, 4}, Case{40, 4}}) {
        SCOPED_TRACE(c.cleared ? *c.cleared : -1);
        // Created before the world so that lines logged while the scene loads are caught as well.
        LogCapture log;
        TestWorld world(registerAllComponents(), kAssets);
        if (c.cleared) {
            ASSERT_TRUE(world.prefs().writeInt("LevelClearedCount", *c.cleared));
        }
        openMenu(world);
        EXPECT_EQ(world.prefs().readInt("LevelClearedCount"), c.cleared.value_or(0));
        // In the case with nothing stored, opening the menu must itself have written the key, with
        // the value 0.
        EXPECT_TRUE(world.prefs().has("LevelClearedCount"));
        for (int i = 0; i < kButtons; ++i) {
            SCOPED_TRACE(i);
            SceneObject& b = button(world, i);
            EXPECT_EQ(b.component<Button>()->interactable, i < c.open);
            // The lock picture is the button's first child and shows exactly where the button
            // cannot be pressed.
            EXPECT_EQ(b.children()[0]->activeSelf(), i >= c.open) << "lock picture";
        }
        EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
    }
}

TEST(LevelButtons, ALockIsDecidedOnceAndDisableAllClosesEveryButton) {
    TestWorld world(registerAllComponents(), kAssets);
    ASSERT_TRUE(world.prefs().writeInt("LevelClearedCount", 1));
    openMenu(world);
    world.scene().findComponent<level_script>()->disableAll();
    world.step();
    for (int i = 0; i < kButtons; ++i) {
        EXPECT_FALSE(button(world, i).component<Button>()->interactable);
        // One cleared level opened buttons 0 and 1 and hid their locks. disableAll closes those
        // buttons too, yet their locks stay hidden, since lock pictures do not follow later
        // changes.
        EXPECT_EQ(button(world, i).children()[0]->activeSelf(), i >= 2);
    }
}

TEST(LevelSelect, ShowsTheBalanceAndChoosingALevelOpensTheTruckSelection) {
    TestWorld world(registerAllComponents(), kAssets);
    ASSERT_TRUE(world.prefs().writeInt("Coins", 1234));
    // Starts at 5 so that the 3 read below can only come from choosing the level.
    ASSERT_TRUE(world.prefs().writeInt("Level7", 5));
    openMenu(world);
    EXPECT_EQ(world.scene().find("Coins")->component<Label>()->text, "1234");

    Ref<LevelSelect> select = world.scene().findComponent<LevelSelect>();
    select->SetLevelName("Course7");
    select->SetLevelID(7);
    // Uses the name and ID handed over by the two calls before it. No frame runs before the
    // checks, so the keys are written and the panels exchanged within these calls.
    select->SelectLevel(7);
    EXPECT_EQ(world.prefs().readInt("Level7"), 3);
    EXPECT_EQ(world.prefs().readInt("LevelID"), 7);
    EXPECT_EQ(world.prefs().readInt("CurrentLevelID"), 7);
    EXPECT_EQ(world.prefs().readString("LevelTOActivate"), "Course7");
    EXPECT_TRUE(world.scene().find("TruckSelection"));
    EXPECT_FALSE(world.scene().find("LevelSelection"));
}

TEST(LevelSelect, NightModeStoresTheSwitchAsItStandsAtTheEndOfTheFrame) {
    struct Case {
        std::vector<bool> flips; // states set within one frame
        std::optional<int> stored;
    };
    // Flipping on and back off stores 0, because the switch did change during the frame. Setting
    // it to off from the start changes nothing, so no key appears.
    for (const Case& c : {Case{{true}, 3}, Case{{true, false}, 0}, Case{{true, false, true}, 3},
                          Case{{false}, std::nullopt}}) {
        SCOPED_TRACE(::testing::PrintToString(c.flips));
        TestWorld world(registerAllComponents(), kAssets);
        openMenu(world);
        Ref<Toggle> night = world.scene().findComponent<Toggle>();
        for (bool on : c.flips)
            night->setIsOn(on);
        EXPECT_FALSE(world.prefs().has("NightMode")) << "written at the end of the frame";
        world.step();
        EXPECT_EQ(world.prefs().has("NightMode"), c.stored.has_value());
        if (c.stored) {
            EXPECT_EQ(world.prefs().readInt("NightMode"), *c.stored);
        }
    }
}

TEST(SelectionMenu, TheFreeModeClearsTheLevelChosenBefore) {
    struct Case {
        int mode;
        int currentLevel;
        const char* content;
    };
    // Both cases first choose level 4. Mode 0 resets the current level and its content name, while
    // mode 3 leaves them alone; in both, LevelID ends up holding the mode in place of the 4.
    for (Case c : {Case{0, 0, ""}, Case{3, 4, "Course4"}}) {
        SCOPED_TRACE(c.mode);
        TestWorld world(registerAllComponents(), kAssets);
        openMenu(world);
        Ref<LevelSelect> select = world.scene().findComponent<LevelSelect>();
        select->SetLevelID(4);
        select->SetLevelName("Course4");
        select->SelectLevel(4);
        world.scene().findComponent<SelectionMenu>()->SelectMode(c.mode);
        EXPECT_EQ(world.prefs().readInt("LevelID"), c.mode);
        EXPECT_EQ(world.prefs().readInt("CurrentLevelID"), c.currentLevel);
        EXPECT_EQ(world.prefs().readString("LevelTOActivate"), c.content);
    }
}

TEST(MainMenu, LoadsBehindTheLoadingPanelAndARefusedSceneTakesThePanelDown) {
    struct Case {
        const char* name;
        bool loads;
    };
    for (Case c : {Case{"FreeMode", true}, Case{"Level9", false}, Case{"", false},
                   Case{"../templates/Truck0", false}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TestWorld world(registerAllComponents(), kAssets);
        openMenu(world);
        world.scene().findComponent<MainMenu>()->LoadLevel(c.name);
        // Read before the frame ends: an accepted scene is still waiting behind the panel, while a
        // refused one must already have taken the panel away.
        EXPECT_EQ(static_cast<bool>(world.scene().find("Loading")), c.loads);
        world.step();
        // The change of scene takes place in the step above; after a refusal the menu simply stays
        // active.
        EXPECT_EQ(world.engine().activeSceneName(), c.loads ? c.name : "MainMenu");
        EXPECT_EQ(log.count(" refused: "), c.loads ? 0 : 1);
    }
}

TEST(LevelList, PlayerLevelLoadsByPositionInTheBuildList) {
    TestWorld world(registerAllComponents(), kAssets);
    openMenu(world);
    // The 3 is a position in the fixture's build list, not a level number, which is why it leads
    // to "Level1".
    world.scene().findComponent<level_script>()->playerlevel(3);
    world.step();
    EXPECT_EQ(world.engine().activeSceneName(), "Level1");
}

} // namespace
} // namespace hh::test
