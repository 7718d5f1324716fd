// The main menu's screens as the player goes through them, in the game's own MainMenu scene:
// the truck on the stand comes and goes with the garage, Back leads to where the garage was
// opened from, panels over the menu keep every touch to themselves, an owned truck shows no
// price, and on every screen shape the menus' controls and words lie apart and inside the
// drawn area.
#include "menu/VehicleSelect.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ModalPanel.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiScreen.hpp"
#include "support/ScreenElements.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hh::test {
namespace {

/// The main menu on a `width` x `height` screen, laid out for 1280 x 720 as the game does.
struct Menu {
    TestWorld world;

    explicit Menu(int width = 1280, int height = 720) {
        world.scene().context().services().find<UiScreen>()->setReferenceSize({1280, 720});
        EXPECT_TRUE(world.engine().loadSceneNow("MainMenu").ok());
        world.step();
        world.engine().screen().requestResolution(width, height, false);
        world.step();
    }
    Scene& scene() { return world.scene(); }
    bool shown(std::string_view name) { return objectNamed(scene(), name).activeInHierarchy(); }
    /// Clicks the button `name` as a finger would (a press and a release on its middle).
    void click(std::string_view name) {
        SceneObject& o = objectNamed(scene(), name);
        ASSERT_TRUE(o.activeInHierarchy()) << name << " is hidden";
        const UiRect::Box b = o.component<UiRect>()->placement().box;
        tap((b.min + b.max) * 0.5f);
    }
    void tap(Vector2 at) {
        world.engine().pointers().press(0, at);
        world.step();
        world.engine().pointers().release(0, at);
        world.step();
    }
    /// Trucks of the garage's list in the scene that are drawn (active), wherever they are.
    int trucksShown() {
        const List<std::string>& trucks =
            objectNamed(scene(), "Garage").component<VehicleSelect>()->vehicles;
        int n = 0;
        for (auto& o : scene().objects())
            if (o->alive() && o->activeInHierarchy() &&
                std::find(trucks.begin(), trucks.end(), o->name()) != trucks.end())
                ++n;
        return n;
    }
    std::string text(std::string_view name) {
        return objectNamed(scene(), name).component<Label>()->text;
    }
    UiRect::Box box(std::string_view name) {
        return objectNamed(scene(), name).component<UiRect>()->placement().box;
    }
};

TEST(MenuScreens, TheTruckGoesWithTheGarageAndBackLeadsToWhereTheGarageWasOpenedFrom) {
    struct Case {
        const char* from;
        std::vector<const char*> open; // the clicks from the first screen into the garage
        const char* back;              // the screen Back shows
        const char* notBack;
    };
    for (const Case& c :
         {Case{"free mode", {"FreeModeButton"}, "Modes", "LevelSelection"},
          Case{"a level", {"LevelsButton", "Level1Button"}, "LevelSelection", "Modes"}}) {
        SCOPED_TRACE(c.from);
        Menu m;
        for (const char* button : c.open)
            m.click(button);
        ASSERT_TRUE(m.shown("TruckSelection"));
        EXPECT_EQ(m.trucksShown(), 1);

        m.click("GarageBackButton");
        EXPECT_TRUE(m.shown(c.back));
        EXPECT_FALSE(m.shown(c.notBack));
        EXPECT_FALSE(m.shown("TruckSelection"));
        m.world.step(60); // a second: a truck left behind would be seen falling
        EXPECT_EQ(m.trucksShown(), 0) << "the truck left with the garage";

        m.click(c.open.back()); // into the garage again, from the screen Back showed
        ASSERT_TRUE(m.shown("TruckSelection"));
        EXPECT_EQ(m.trucksShown(), 1) << "the truck is back on the stand";
        const Vector3 stand = objectNamed(m.scene(), "Stand").transform().position();
        const Vector3 truck = m.scene().findWithTag("Player")->transform().position();
        EXPECT_LT(distance(stand, truck), 0.5f);
    }
}

TEST(MenuScreens, BrowsingShowsOneTruckInEveryFrameAndAnOwnedTruckShowsNoPrice) {
    Menu m;
    m.click("FreeModeButton");
    EXPECT_EQ(m.text("Price"), "Owned") << "the free truck, owned from the start";
    // What a click leaves is drawn in the next frame: the truck replaced must not be in it.
    for (const char* button : {"NextButton", "NextButton", "PrevButton", "PrevButton"}) {
        SCOPED_TRACE(button);
        objectNamed(m.scene(), button).component<Button>()->click();
        EXPECT_EQ(m.trucksShown(), 1) << "as the next frame draws it";
        m.world.step();
        EXPECT_EQ(m.trucksShown(), 1);
    }
    m.click("NextButton");
    EXPECT_EQ(m.text("Price"), "1200") << "a truck for sale shows its price";
    m.click("BuyButton");
    EXPECT_EQ(m.text("Price"), "Owned");
    EXPECT_EQ(m.world.prefs().readInt("Coins"), 200);
}

TEST(MenuScreens, TheGarageNamesTheTruckOnDisplayAndTheTopSpeedBoughtForIt) {
    Menu m;
    ASSERT_TRUE(m.world.prefs().writeInt("Coins", 20000).ok());
    m.click("FreeModeButton");
    EXPECT_EQ(m.text("TruckName"), "Hauler");
    EXPECT_EQ(m.text("TruckTopSpeed"), "Top speed 50 mph");
    m.click("UpgradeButton");
    m.click("SpeedUpgradeButton");
    m.click("SpeedUpgradeButton");
    m.click("UpgradeCloseButton");
    EXPECT_EQ(m.text("TruckTopSpeed"), "Top speed 52 mph") << "two speed levels bought";
    m.click("NextButton");
    EXPECT_EQ(m.text("TruckName"), "Tipper");
    EXPECT_EQ(m.text("TruckTopSpeed"), "Top speed 56 mph");
    ASSERT_TRUE(m.world.prefs().writeInt("hhSpeedKmh", 3).ok());
    m.world.step();
    EXPECT_EQ(m.text("TruckTopSpeed"), "Top speed 90 km/h") << "in the unit the HUD shows";
}

TEST(MenuScreens, APanelOverTheMenuIsOpaqueAndNoTouchPassesItToTheMenuBeneath) {
    struct Case {
        const char* open;
        const char* panel;
        const char* close;
    };
    for (const Case& c : {Case{"SettingsButton", "SettingsMenu", "SettingsBackButton"},
                          Case{"ControlsButton", "ControlSelection", "ArrowKeysControlButton"}}) {
        SCOPED_TRACE(c.panel);
        Menu m;
        int moreGames = 0, freeMode = 0;
        objectNamed(m.scene(), "MoreGamesButton").component<Button>()->addHandler([&] {
            ++moreGames;
        });
        objectNamed(m.scene(), "FreeModeButton").component<Button>()->addHandler([&] {
            ++freeMode;
        });
        m.click(c.open);
        ASSERT_TRUE(m.shown(c.panel));
        SceneObject& panel = objectNamed(m.scene(), c.panel);
        EXPECT_TRUE(panel.component<ModalPanel>());
        EXPECT_GE(panel.component<Image>()->color.a, 0.95f) << "opaque enough to read";

        // Taps on the menu's buttons where the panel covers them and where it does not.
        const UiRect::Box p = m.box(c.panel), more = m.box("MoreGamesButton");
        const Vector2 outside{more.max.x - 4, (more.min.y + more.max.y) / 2};
        ASSERT_FALSE(p.holds(outside)) << "a point of More Games beside the panel";
        m.tap(outside);
        const UiRect::Box free = m.box("FreeModeButton");
        m.tap((free.min + free.max) * 0.5f);
        EXPECT_EQ(moreGames, 0);
        EXPECT_EQ(freeMode, 0);
        EXPECT_TRUE(m.shown(c.panel));
        EXPECT_TRUE(m.shown("Modes")) << "the menu is still beneath";

        m.click(c.close);
        EXPECT_FALSE(m.shown(c.panel));
        m.tap(outside);
        EXPECT_EQ(moreGames, 1) << "with the panel closed, the menu answers again";
    }
}

TEST(MenuScreens, OnEveryScreenShapeNothingOverlapsAndNothingLeavesTheDrawnArea) {
    struct Screen {
        int width, height;
    };
    struct State {
        const char* what;
        std::vector<const char*> clicks;
    };
    const std::vector<State> states = {
        {"mode choice", {}},
        {"level list", {"LevelsButton"}},
        {"garage, truck owned", {"LevelsButton", "Level1Button"}},
        {"garage, truck for sale", {"FreeModeButton", "NextButton"}},
        {"upgrades", {"FreeModeButton", "UpgradeButton"}},
        {"not enough coins",
         {"FreeModeButton", "NextButton", "NextButton", "NextButton", "BuyButton"}},
        {"settings", {"SettingsButton"}},
        {"controls", {"ControlsButton"}},
    };
    for (Screen size :
         {Screen{1280, 720}, Screen{2340, 1080}, Screen{2048, 1536}, Screen{844, 390}}) {
        for (const State& state : states) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + ", " +
                         state.what);
            Menu m(size.width, size.height);
            for (const char* button : state.clicks)
                m.click(button);
            // The drawn area: the menu camera's 16:9 box, bars beside it.
            const float aspect = Camera::main(m.scene())->aspect;
            const PixelBox v = aspectBox(size.width, size.height, aspect);
            const UiRect::Box view{{float(v.x), float(v.y)},
                                   {float(v.x + v.width), float(v.y + v.height)}};
            const std::vector<ScreenElement> seen = elementsOnTop(m.scene());
            ASSERT_GT(seen.size(), 2u);
            expectApartAndInside(seen, view);
        }
    }
}

} // namespace
} // namespace hh::test
