/*
 * Sets slider values and clicks a button straight from code, with no pointer and no frame run.
 * Each test loads a world of one object, adds handlers to its component and compares what they
 * heard with what the component keeps or returns.
 */
#include "platform/ui/Slider.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace hh {
namespace {

TEST(Slider, ClampsRoundsAndReportsOnlyChanges) {
    test::TestWorld world;
    world.load(R"({"objects": [{"id": "g", "name": "Gauge", "components": [
      {"type": "Slider", "fields": {"minValue": 0, "maxValue": 100, "wholeNumbers": true, "value": 250}}]}]})");
    auto gauge = world.scene().find("Gauge")->component<Slider>();
    EXPECT_FLOAT_EQ(gauge->value(), 100) << "a scene value out of range is kept in range";
    std::vector<float> heard;
    gauge->addHandler([&](float v) { heard.push_back(v); });
    struct Case {
        // The cases share one slider and must run in this order. It starts at 100, so 101 changes
        // nothing; -1 brings it to 0, and NaN then leaves it there unheard.
        float set, kept;
    } cases[] = {{101, 100}, {99.4f, 99}, {-1, 0}, {NAN, 0}, {42.6f, 43}};
    for (auto [set, kept] : cases) {
        gauge->setValue(set);
        EXPECT_FLOAT_EQ(gauge->value(), kept) << set;
    }
    EXPECT_EQ(heard, (std::vector<float>{99, 0, 43})) << "setting the kept value again is silent";
}

TEST(Button, EveryHandlerRunsEvenWhenOneHidesTheButtonAndHiddenButtonsIgnoreClicks) {
    test::TestWorld world;
    world.load(R"({"objects": [{"id": "b", "name": "Go", "components": [{"type": "Button"}]}]})");
    auto go = world.scene().find("Go");
    auto button = go->component<Button>();
    int ran = 0;
    button->addHandler([&] {
        ++ran;
        go->setActive(false);
    });
    button->addHandler([&] { ++ran; });
    EXPECT_TRUE(button->click());
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(button->click()) << "hidden";
    // Shown again first, so that only the interactable flag can be what refuses the next click.
    go->setActive(true);
    button->interactable = false;
    EXPECT_FALSE(button->click()) << "not interactable";
    EXPECT_EQ(ran, 2);
}

} // namespace
} // namespace hh
