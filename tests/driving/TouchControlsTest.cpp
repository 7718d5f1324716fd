// The first level as a touch screen runs it: fingers on the pedals, the wheel, the arrows
// and the reverse button drive the truck through its on-screen controls, a truck on either
// controller (the Hauler's VehicleController2017 through the input system, the Tipper's
// TruckController through the truck input, which takes the on-screen values from it).
#include "driving/InputSystem.hpp"
#include "driving/TouchScreen.hpp"
#include "level/ShowObjective.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/SceneOverrides.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiRect.hpp"
#include "progress/ProgressKeys.hpp"
#include "support/TestWorld.hpp"
#include "vehicle/TruckController.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hh::test {
namespace {

/// Level1 with the touch screen's overrides and the given control scheme, its objective
/// closed and the truck standing at the start.
class TouchLevel {
public:
    explicit TouchLevel(int scheme, int truckId = 0) {
        useTouchScreen(world.engine(), overrides_);
        EXPECT_TRUE(world.prefs().writeInt(keys::kControll, scheme).ok());
        EXPECT_TRUE(world.prefs().writeInt(keys::kTruckID, truckId).ok());
        EXPECT_TRUE(world.engine().loadSceneNow("Level1").ok());
        world.step(300); // the start, the chase camera's reload and the objective panel
        if (auto objective = world.scene().findComponent<ShowObjective>()) objective->closeButton();
        world.step(30);
    }

    /// The first object of that name, shown or not: the level's own come before the
    /// truck's (whose cab has a "SteeringWheel" of its own).
    SceneObject& object(std::string_view name) {
        for (auto& o : world.scene().objects())
            if (o->alive() && o->name() == name) return *o;
        throw std::runtime_error("no object " + std::string(name));
    }
    SceneObject& truck() { return *world.scene().findWithTag("Player"); }
    InputSystem& input() { return *world.scene().findComponent<InputSystem>(); }
    Vector3 position() { return truck().transform().position(); }
    /// The truck's speed along its own heading, metres per second (negative backwards).
    float forwardSpeed() {
        return dot(truck().component<RigidBody>()->velocity(), truck().transform().forward());
    }
    /// The sum of the wheels' steer angles: positive when the front wheels turn right.
    float frontSteer() {
        float sum = 0;
        for (const Ref<Wheel>& w : truck().componentsInChildren<Wheel>())
            sum += w->steerAngle;
        return sum;
    }

    Vector2 middle(const char* name) {
        Ref<UiRect> rect = object(name).component<UiRect>();
        const UiRect::Box box = rect->localBox();
        return rect->toScreen(box.min + box.size() * 0.5f);
    }
    void press(int finger, const char* name) {
        world.engine().pointers().press(finger, middle(name));
    }
    void release(int finger, const char* name) {
        world.engine().pointers().release(finger, middle(name));
    }
    void tap(int finger, const char* name) {
        press(finger, name);
        world.step();
        release(finger, name);
        world.step();
    }

    TestWorld world;

private:
    SceneOverrides overrides_;
};

class TouchDriving : public ::testing::TestWithParam<int> {};

TEST_P(TouchDriving, PedalsWheelAndReverseDriveTheTruckWithSeveralFingers) {
    TouchLevel level(0, GetParam());
    ASSERT_TRUE(level.object("MobileControls").activeInHierarchy());
    ASSERT_TRUE(level.object("SteeringWheel").activeInHierarchy());
    ASSERT_FALSE(level.object("ArrowKeys").activeInHierarchy());

    // The throttle pedal held: forward.
    const Vector3 start = level.position();
    const Vector3 heading = level.truck().transform().forward();
    level.press(1, "ThrottlePedal");
    level.world.step(120);
    EXPECT_GT(dot(level.position() - start, heading), 2.0f);
    EXPECT_GT(level.forwardSpeed(), 1.0f);

    // A second finger turns the wheel a quarter turn clockwise, from its top to its right,
    // while the first stays on the pedal: the front wheels turn right.
    const Vector2 c = level.middle("SteeringWheel");
    PointerInput& pointers = level.world.engine().pointers();
    pointers.press(2, c + Vector2{0, 100});
    level.world.step();
    for (int k = 1; k <= 9; ++k) {
        const float a = 0.5f * 3.14159265f * static_cast<float>(k) / 9;
        pointers.move(2, c + Vector2{100 * std::sin(a), 100 * std::cos(a)});
        level.world.step();
    }
    EXPECT_NEAR(level.input().steer(), 0.45f, 0.02f);
    EXPECT_GT(level.frontSteer(), 0.0f);
    EXPECT_EQ(level.input().motor(), 1) << "the pedal is still held";
    pointers.release(2, c + Vector2{100, 0});
    level.release(1, "ThrottlePedal");
    level.world.step(90); // the wheel springs back

    // The brake pedal brings the truck to a stop and holds it there.
    level.press(3, "BrakePedal");
    level.world.step(240);
    EXPECT_LT(std::abs(level.forwardSpeed()), 0.3f);
    const Vector3 held = level.position();
    level.world.step(60);
    EXPECT_LT((level.position() - held).length(), 0.1f);
    Ref<TruckController> tipper = level.truck().component<TruckController>();
    if (tipper) {
        EXPECT_EQ(tipper->backLights[0]->intensity, 1) << "braking lights the tail";
    }
    level.release(3, "BrakePedal");
    level.world.step();
    if (tipper) {
        EXPECT_EQ(tipper->backLights[0]->intensity, 0);
    }

    // Reverse, then the throttle: backwards, and the button shows reverse on.
    level.tap(4, "ReverseButton");
    EXPECT_TRUE(level.input().isReversing());
    EXPECT_EQ(level.object("ReverseButton").component<Image>()->sprite,
              level.input().reverseOnSprite);
    level.press(5, "ThrottlePedal");
    level.world.step(120);
    EXPECT_LT(level.forwardSpeed(), -0.5f);
    level.release(5, "ThrottlePedal");
    level.world.step();
    EXPECT_EQ(level.input().motor(), 0);
}

INSTANTIATE_TEST_SUITE_P(Trucks, TouchDriving, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Hauler" : "Tipper"; });

TEST(TouchControls, TheArrowSchemeSteersWithTheArrowsWhileTiltShowsNeither) {
    {
        TouchLevel level(1);
        ASSERT_TRUE(level.object("ArrowKeys").activeInHierarchy());
        ASSERT_FALSE(level.object("SteeringWheel").activeInHierarchy());
        level.press(1, "RightArrow");
        level.world.step(20);
        EXPECT_GT(level.input().steer(), 0.99f) << "held, it eases to full lock";
        EXPECT_GT(level.frontSteer(), 0.0f);
        level.release(1, "RightArrow");
        level.press(2, "LeftArrow");
        level.world.step(20);
        EXPECT_LT(level.input().steer(), -0.99f);
        EXPECT_LT(level.frontSteer(), 0.0f);
        level.release(2, "LeftArrow");
        level.world.step();
        EXPECT_EQ(level.input().steer(), 0);
    }
    TouchLevel tilt(2);
    EXPECT_FALSE(tilt.object("ArrowKeys").activeInHierarchy());
    EXPECT_FALSE(tilt.object("SteeringWheel").activeInHierarchy());
    EXPECT_TRUE(tilt.object("ThrottlePedal").activeInHierarchy());
    EXPECT_TRUE(tilt.object("BrakePedal").activeInHierarchy());
}

} // namespace
} // namespace hh::test
