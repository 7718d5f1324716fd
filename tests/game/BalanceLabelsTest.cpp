// Every label that shows the coin balance, in the real menu and level scenes, shows the saved
// balance after each thing that changes it or brings a label into view: a truck or an
// upgrade bought, Back to the level list, a coin picked up, the pause, the finish, an
// advertising reward.
#include "ads/OfflineAds.hpp"
#include "ads/payAdReward.hpp"
#include "level/FinishTrigger.hpp"
#include "level/ItemManager.hpp"
#include "level/Pause.hpp"
#include "level/ShowObjective.hpp"
#include "platform/physics/TriggerReport.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "progress/ProgressKeys.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hh::test {
namespace {

/// The labels of the menu and of a level that show the balance, by object name.
const std::vector<std::string> kMenuBalances = {"Coins", "GarageCoins", "UpgradeCoins"};
const std::vector<std::string> kLevelBalances = {"Coins", "PauseScore", "FinishBalance"};

struct Step {
    const char* action;
    std::function<void(TestWorld&)> act;
    const char* shown; ///< a balance label the step brings into view (or keeps there)
};

void click(TestWorld& world, const char* name) {
    Ref<Button> button = objectNamed(world.scene(), name).component<Button>();
    ASSERT_TRUE(button && button->click()) << name;
}

/// Runs the steps in order; after each, every balance label on screen reads the saved
/// balance, and the one the step is about is on screen.
void expectBalancesAgree(TestWorld& world, const std::vector<std::string>& balances,
                         const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        const int before = world.prefs().readInt(keys::kCoins);
        step.act(world);
        world.step(2);
        const std::string saved = std::to_string(world.prefs().readInt(keys::kCoins));
        int onScreen = 0;
        for (const std::string& name : balances) {
            SceneObject& o = objectNamed(world.scene(), name);
            if (!o.activeInHierarchy()) continue;
            ++onScreen;
            EXPECT_EQ(o.component<Label>()->text, saved) << name << " (was " << before << ")";
        }
        EXPECT_TRUE(objectNamed(world.scene(), step.shown).activeInHierarchy()) << step.shown;
        EXPECT_GT(onScreen, 0);
    }
}

TEST(BalanceLabels, InTheMenuEveryBalanceShownIsTheSavedOne) {
    TestWorld world;
    scriptAds(world);
    ASSERT_TRUE(world.prefs().writeInt(keys::kFirstRun, keys::kYes).ok());
    ASSERT_TRUE(world.prefs().writeInt(keys::kCoins, 20000).ok());
    // The advertising service is set up by the first scene; the menu loads its placements
    // when it comes after that.
    ASSERT_TRUE(world.engine().loadSceneNow("MainMenu").ok());
    world.step(3);
    ASSERT_TRUE(world.engine().loadSceneNow("MainMenu").ok());
    world.step(3);
    const std::vector<Step> steps = {
        {"the level list", [](TestWorld& w) { click(w, "LevelsButton"); }, "Coins"},
        {"the garage", [](TestWorld& w) { click(w, "Level1Button"); }, "GarageCoins"},
        {"a truck bought",
         [](TestWorld& w) {
             click(w, "NextButton");
             click(w, "BuyButton");
         },
         "GarageCoins"},
        {"the upgrade panel", [](TestWorld& w) { click(w, "UpgradeButton"); }, "UpgradeCoins"},
        {"an engine upgrade bought", [](TestWorld& w) { click(w, "EngineUpgradeButton"); },
         "UpgradeCoins"},
        {"a speed upgrade bought", [](TestWorld& w) { click(w, "SpeedUpgradeButton"); },
         "GarageCoins"},
        {"the panel closed", [](TestWorld& w) { click(w, "UpgradeCloseButton"); }, "GarageCoins"},
        {"Back, then the level list",
         [](TestWorld& w) {
             click(w, "GarageBackButton");
             click(w, "LevelsButton");
         },
         "Coins"},
        {"an advertising reward watched from the level list",
         [](TestWorld& w) {
             const int before = w.prefs().readInt(keys::kCoins);
             click(w, "LevelsBackButton");
             click(w, "FreeCoinsButton");
             for (int f = 0; f < 600 && w.prefs().readInt(keys::kCoins) == before; ++f)
                 w.step();
             ASSERT_EQ(w.prefs().readInt(keys::kCoins), before + 500);
             click(w, "LevelsButton");
         },
         "Coins"},
    };
    expectBalancesAgree(world, kMenuBalances, steps);
}

TEST(BalanceLabels, ALevelStartedOnFreshProgressShowsTheStartingCoins) {
    TestWorld world;
    ASSERT_TRUE(world.engine().loadSceneNow("Level1").ok());
    world.step(2);
    EXPECT_EQ(world.prefs().readInt(keys::kCoins), keys::kDefaultStartingScore);
    EXPECT_EQ(objectNamed(world.scene(), "Coins").component<Label>()->text, "1400");
}

TEST(BalanceLabels, InALevelEveryBalanceShownIsTheSavedOne) {
    TestWorld world;
    ASSERT_TRUE(world.prefs().writeInt(keys::kFirstRun, keys::kYes).ok());
    ASSERT_TRUE(world.prefs().writeInt(keys::kCoins, 2000).ok());
    ASSERT_TRUE(world.engine().loadSceneNow("Level1").ok());
    world.step(2);
    auto run = [](TestWorld& w) -> ItemManager& { return *w.scene().findComponent<ItemManager>(); };
    const std::vector<Step> steps = {
        {"the objective read",
         [](TestWorld& w) {
             w.simulate(2.1f);
             w.scene().findComponent<ShowObjective>()->closeButton();
         },
         "Coins"},
        {"a coin picked up", [&](TestWorld& w) { run(w).AddScore(25); }, "Coins"},
        {"an advertising reward", [&](TestWorld& w) { payAdReward(run(w), 500); }, "Coins"},
        {"the pause", [](TestWorld& w) { w.scene().findComponent<Pause>()->SetPause(); },
         "PauseScore"},
        {"the pause left", [](TestWorld& w) { w.scene().findComponent<Pause>()->Resume(); },
         "Coins"},
        {"the finish and its panel",
         [](TestWorld& w) {
             TriggerReport truck;
             truck.tag = "Player";
             w.scene().findComponent<FinishTrigger>()->onTriggerEntered(truck);
             w.simulate(1.6f);
         },
         "FinishBalance"},
    };
    expectBalancesAgree(world, kLevelBalances, steps);
}

} // namespace
} // namespace hh::test
