// The main menu's utility: screen set-up, first run, developer keys and button actions.
#include "menu/MainUtility.hpp"
#include "platform/input/KeyScript.hpp"
#include "platform/render/Camera.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

// The order of the objects matters: ButtonActions picks Panel and Shop by index 2 and 3. Shop sits
// under an inactive parent, so its own flag and its state in the hierarchy can differ.
constexpr const char* kMenu = R"({"objects": [
    {"id": "cam", "name": "Main Camera", "components": [{"type": "Camera", "fields": {"isMain": true}}]},
    {"id": "u", "name": "Utility", "components": [{"type": "MainUtility", "fields": {"startingScore": 2500}}]},
    {"id": "panel", "name": "Panel", "active": false},
    {"id": "shop", "name": "Shop", "parent": "panel"}]})";

// Each script entry is a step number and a key, so "3:E 5:H" presses E at step 3 and H at step 5.
std::unique_ptr<InputBackend> keys(std::string_view script) {
    return std::make_unique<KeyScript>(KeyScript::parse(script).value());
}

TEST(MainUtility, CreationSetsTheScreenUpAndWritesTheDefaults) {
    TestWorld world;
    world.load(kMenu);
    EXPECT_EQ(world.engine().screen().requested.width, 1280);
    EXPECT_EQ(world.engine().screen().requested.height, 720);
    EXPECT_TRUE(world.engine().screen().requested.fullScreen);
    EXPECT_FLOAT_EQ(Camera::main(world.scene())->aspect, 16.0f / 9.0f);
    EXPECT_EQ(world.prefs().readInt("Coins"), 2500);
    // Coins is one of the eight, so a default added or dropped changes this count, here and in the
    // player's run below.
    EXPECT_EQ(world.prefs().entries().size(), 8u);
}

TEST(MainUtility, WithoutAMainCameraTheErrorIsLoggedAndNothingIsWritten) {
    LogCapture log;
    TestWorld world;
    world.load(R"({"objects": [{"id": "u", "components": [{"type": "MainUtility"}]}]})");
    EXPECT_EQ(log.count("Error in MainUtility on 'u' (creation)"), 1);
    EXPECT_TRUE(world.prefs().entries().empty());
}

TEST(MainUtility, InAPlayersRunTheDeveloperKeysDoNothing) {
    LogCapture log;
    TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR, keys("3:E 5:H 8:E"));
    world.load(kMenu);
    // Ten steps run past the last scripted key at 8, so every press has had its chance to act.
    world.step(10);
    EXPECT_EQ(world.prefs().entries().size(), 8u) << "nothing erased";
    EXPECT_EQ(world.prefs().readInt("Coins"), 2500) << "no coins added";
    EXPECT_EQ(log.count("deleted every saved key"), 0);
}

/// The menu's world in a developer's run (--dev): its developer keys on.
struct DeveloperRun {
    explicit DeveloperRun(std::string_view script)
        : world(registerAllComponents(), HILLHAUL_ASSETS_DIR, keys(script)) {
        useDeveloperKeys(world.engine(), overrides);
    }
    // Declared before the world, so it is built first and destroyed last, and outlives the engine
    // it was handed to.
    SceneOverrides overrides;
    TestWorld world;
};

TEST(MainUtility, InADeveloperRunTheKeysEraseAndAddCoins) {
    LogCapture log;
    DeveloperRun run("3:E 5:H 8:E");
    TestWorld& world = run.world;
    world.load(kMenu);
    // Four steps take in the E at 3 but stop short of the H at 5; the next two reach H, and three
    // more reach the E at 8.
    world.step(4);
    EXPECT_EQ(world.prefs().readInt("Coins"), 2500 + 14000);
    world.step(2);
    EXPECT_TRUE(world.prefs().entries().empty()) << "H deletes every key";
    EXPECT_EQ(log.count("deleted every saved key"), 1);
    world.step(3);
    EXPECT_EQ(world.prefs().readInt("Coins"), 14000) << "E on an empty store";
    EXPECT_FALSE(world.prefs().has("FirstRun")) << "defaults wait for the next creation";

    world.load(kMenu); // the menu scene entered again
    // The erase took FirstRun away, so this creation counts as a first run and puts Coins back
    // from 14000 to 2500.
    EXPECT_EQ(world.prefs().readInt("FirstRun"), 3);
    EXPECT_EQ(world.prefs().readInt("Coins"), 2500);
}

TEST(MainUtility, TheDeveloperKeyStopsAtTheLargestBalance) {
    DeveloperRun run("3:E 5:E");
    TestWorld& world = run.world;
    world.load(kMenu);
    // Only 3647 below the largest int, so adding 14000 would overflow. The first E must stop at
    // the limit and the second must stay there.
    ASSERT_TRUE(world.prefs().writeInt("Coins", 2147480000));
    world.step(6);
    EXPECT_EQ(world.prefs().readInt("Coins"), 2147483647);
}

TEST(MainUtility, ASecondCreationWritesNothing) {
    TestWorld world;
    world.load(kMenu);
    // Zero differs from the default of 2500, so defaults written again would show. It also proves
    // that an empty balance is not taken for a first run.
    EXPECT_TRUE(world.prefs().writeInt("Coins", 0));
    world.load(kMenu);
    EXPECT_EQ(world.prefs().readInt("Coins"), 0);
}

TEST(MainUtility, ButtonActions) {
    LogCapture log;
    TestWorld world;
    world.load(kMenu);
    Ref<MainUtility> u = world.scene().findComponent<MainUtility>();
    SceneObject& panel = *world.scene().objects()[2];
    SceneObject& shop = *world.scene().objects()[3];

    u->SetTrue(Ref<SceneObject>(&panel));
    EXPECT_TRUE(panel.activeInHierarchy());
    u->SetFalse(Ref<SceneObject>(&panel));
    EXPECT_FALSE(panel.activeSelf());
    u->ToggleObject(Ref<SceneObject>(&shop)); // its parent is inactive: the own flag flips
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_FALSE(shop.activeInHierarchy());
    u->ToggleObject(Ref<SceneObject>(&shop));
    EXPECT_TRUE(shop.activeSelf());

    u->OpenURL("https://example.org/more-games");
    // Five refusals: two other schemes, a leading dash that a command could read as an option, a
    // missing host, and an address with a space and a line break.
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "-oProxyCommand=x",
                            "http://", "https://a b\nc"})
        u->OpenURL(bad);
    EXPECT_EQ(log.count("Open in browser: https://example.org/more-games"), 1);
    EXPECT_EQ(log.count("Refused to open"), 5);

    u->LoadLevel("MainMenu");
    // LoadLevel only asks for the change; the old scene stays active until the next step.
    EXPECT_EQ(world.engine().activeSceneName(), "Test");
    world.step(1);
    EXPECT_EQ(world.engine().activeSceneName(), "MainMenu");

    // Looked up afresh, because u belonged to the scene that was just replaced.
    world.scene().findComponent<MainUtility>()->Exit();
    EXPECT_TRUE(world.engine().quitRequested());
}

} // namespace
} // namespace hh::test
