// A truck's headlights: on with the night setting, off without it, and off in the garage.
#include "vehicle/Headlamps.hpp"
#include "platform/scene/Scene.hpp"
#include "progress/ProgressKeys.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace hh::test {
namespace {

// Runs a table of scene names and saved night settings, each in a fresh world, and reads isOn()
// after one frame. The setting is written before the scene loads, so it is already in place when
// the truck's components are created. In these rows 3 lights the lamps, while 0, 1 and an unsaved
// setting leave them dark. A scene name containing "Garage" wins over a 3, as "NightGarage" shows.
TEST(Headlamps, OnExactlyWhenNightIsChosenOutsideTheGarage) {
    struct Case {
        const char* scene;
        std::optional<int> night; // none: not saved
        bool on;
    };
    for (const Case& c :
         {Case{"Level2", 3, true}, Case{"Level2", 0, false}, Case{"Level2", std::nullopt, false},
          Case{"Level2", 1, false}, Case{"MainMenu", 3, true}, Case{"Garage", 3, false},
          Case{"NightGarage", 3, false}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + (c.night ? std::to_string(*c.night) : "-"));
        TestWorld world;
        // Leaving the key unwritten keeps the unsaved row distinct from the row that saves a 0.
        if (c.night) {
            ASSERT_TRUE(world.prefs().writeInt(keys::kNightMode, *c.night).ok());
        }
        world.load(R"({"objects": [
            {"id": "truck", "name": "Truck", "components": [
                {"type": "Headlamps", "fields": {"lights": {"object": "lights"}}}]},
            {"id": "lights", "name": "Headlights", "parent": "truck", "active": false,
             "components": [{"type": "Light", "fields": {"kind": "Spot"}}]}]})",
                   c.scene);
        world.step(1);
        EXPECT_EQ(world.scene().findComponent<Headlamps>()->isOn(), c.on);
    }
}

} // namespace
} // namespace hh::test
