// Paint: the garage's paint buttons store and show a colour; every creation of the truck
// applies the stored one.
#include "menu/ColorLoader.hpp"
#include "menu/ColorPicker.hpp"
#include "menu/VehicleSelect.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hh::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "garage";

// The fixture's trucks paint entry i of their palette as red i/10, the garage's paint
// buttons as green i/10; a truck's body is grey until painted.
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
Color truckPaint(int i) {
    return {static_cast<float>(i) / 10, 0, 0, 1};
}
Color garagePaint(int i) {
    return {0, static_cast<float>(i) / 10, 0, 1};
}

void expectColor(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-6f);
    EXPECT_NEAR(got.g, want.g, 1e-6f);
    EXPECT_NEAR(got.b, want.b, 1e-6f);
}

/// The colour the body of the truck tagged "Player" is drawn with.
Color bodyColor(TestWorld& world) {
    Ref<SceneObject> truck = world.scene().findWithTag("Player");
    return truck->componentInChildren<MeshRenderer>()->materialInUse().color;
}

void openGarage(TestWorld& world, int truckID) {
    ASSERT_TRUE(world.prefs().writeInt("TruckID", truckID));
    Status s = world.engine().loadSceneNow("Garage");
    ASSERT_TRUE(s.ok()) << s.error();
    world.step();
}

TEST(Paint, ThePaintButtonPaintsTheTruckOnDisplayAndTheLevelShowsTheStoredPaint) {
    TestWorld world(registerAllComponents(), kAssets);
    openGarage(world, 1);
    expectColor(bodyColor(world), truckPaint(0)); // never painted: the first colour

    world.scene().findComponent<ColorPicker>()->SetColor(3);
    EXPECT_EQ(world.prefs().readInt("TruckColor1"), 3);
    EXPECT_FALSE(world.prefs().has("TruckColor0"));
    expectColor(bodyColor(world), garagePaint(3));

    // The level creates the chosen truck, whose own palette gives the stored paint.
    world.load(R"({"objects": [
        {"id": "start", "name": "Start"},
        {"id": "spawner", "components": [{"type": "VehicleSpawner", "fields": {
            "vehicles": ["Truck0", "Truck1", "Truck2"], "spawnPoint": {"object": "start"}}}]}]})",
               "Level1");
    world.step();
    expectColor(bodyColor(world), truckPaint(3));
}

TEST(Paint, APaintPickedInTheFrameOfABrowseGoesToTheNewTruck) {
    TestWorld world(registerAllComponents(), kAssets);
    openGarage(world, 0);
    world.scene().findComponent<VehicleSelect>()->NextVehicle();
    world.scene().findComponent<ColorPicker>()->SetColor(6);
    // The truck replaced is hidden at once and lives on, unseen, until the end of the frame.
    auto body = [&](const char* truck) {
        return objectNamed(world.scene(), truck)
            .componentInChildren<MeshRenderer>(true)
            ->materialInUse()
            .color;
    };
    expectColor(body("Truck1"), garagePaint(6));
    expectColor(body("Truck0"), truckPaint(0));
    EXPECT_EQ(world.prefs().readInt("TruckColor1"), 6);
    EXPECT_FALSE(world.prefs().has("TruckColor0"));
}

TEST(Paint, ANumberOffThePaletteIsRefusedAndStoresNothing) {
    struct Case {
        int colours; // the garage palette's length
        int id;
        bool taken;
    };
    for (Case c : {Case{8, 7, true}, Case{8, 8, false}, Case{8, -1, false}, Case{8, 100, false},
                   Case{4, 3, true}, Case{4, 5, false}, Case{10, 9, false}}) {
        SCOPED_TRACE(std::to_string(c.id) + " of " + std::to_string(c.colours));
        LogCapture log;
        TestWorld world(registerAllComponents(), kAssets);
        openGarage(world, 2);
        Ref<ColorPicker> picker = world.scene().findComponent<ColorPicker>();
        picker->Colors.resize(static_cast<std::size_t>(c.colours));
        picker->SetColor(c.id);
        EXPECT_EQ(world.prefs().has("TruckColor2"), c.taken);
        expectColor(bodyColor(world), c.taken ? garagePaint(c.id) : truckPaint(0));
        EXPECT_EQ(log.count("nothing stored"), c.taken ? 0 : 1);
    }
}

TEST(Paint, AStoredNumberTrucksDoNotRecogniseLeavesTheBodyInItsOwnColour) {
    struct Case {
        std::optional<int> stored;
        Color body;
    };
    for (const Case& c :
         {Case{std::nullopt, truckPaint(0)}, Case{0, truckPaint(0)}, Case{7, truckPaint(7)},
          Case{8, kGrey}, Case{9, kGrey}, Case{-1, kGrey}}) {
        SCOPED_TRACE(c.stored ? *c.stored : 99);
        LogCapture log;
        TestWorld world(registerAllComponents(), kAssets);
        if (c.stored) {
            ASSERT_TRUE(world.prefs().writeInt("TruckColor2", *c.stored));
        }
        ASSERT_TRUE(world.prefs().writeInt("TruckColor0", 5)); // another truck's paint
        world.load(R"({"objects": []})", "Level4");
        ASSERT_TRUE(world.engine().instantiate("Truck2", {}, {}));
        world.step();
        expectColor(bodyColor(world), c.body);
        EXPECT_TRUE(log.lines().empty());
    }
}

} // namespace
} // namespace hh::test
