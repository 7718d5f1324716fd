// The level's camera views in the game's own scenes: the cab and orbit views keep with the
// truck and look at it wherever it goes (the orbit view turned by a drag too); the chase view turns
// round while the truck backs and stands further out when a trailer is hitched.
#include "app/AutoDriver.hpp"
#include "app/registerAllComponents.hpp"
#include "camera/CameraSwitch.hpp"
#include "camera/ChaseAssist.hpp"
#include "camera/OrbitCamera.hpp"
#include "camera/SmoothFollow.hpp"
#include "level/ShowObjective.hpp"
#include "platform/input/InputBackend.hpp"
#include "platform/input/Keyboard.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "support/AutoLevel.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace hh::test {
namespace {

/// How squarely `view` looks at `point`: 1 straight at it.
float aim(const Transform& view, Vector3 point) {
    // For unit vectors the dot is the cosine of the angle between them, so the 0.99 asked of the
    // orbit view below allows about 8 degrees off the truck and the 0.95 asked of the chase view
    // about 18.
    return dot(view.forward(), (point - view.position()).normalized());
}

// Height is left out, so a view's distance out and its height above the truck can be checked
// apart.
float flatDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(FollowViews, TheCabAndOrbitViewsStayWithTheDrivingTruckAndLookAtIt) {
    AutoLevel run("Level1");
    run.drive(25);
    CameraSwitch& views = *run.scene().findComponent<CameraSwitch>();
    // A copy taken before the first switch: both distance checks below measure from here, the 80 m
    // one after 17 s of driving in all.
    const Vector3 start = run.truck().position();

    // The order of the three NextCamera calls matters: cab, orbit, then the chase camera again.
    views.NextCamera(); // the cab
    run.drive(8);
    Transform& cab = objectNamed(run.scene(), "CabView").transform();
    ASSERT_TRUE(objectNamed(run.scene(), "CabView").activeInHierarchy());
    EXPECT_GT(distance(run.truck().position(), start), 40.0f) << "the truck drove on";
    EXPECT_LT(distance(cab.position(), run.truck().position()), 4.0f) << "in the cab";
    EXPECT_GT(dot(cab.forward(), run.truck().forward()), 0.9f) << "looking ahead";

    views.NextCamera(); // the orbit
    // A reference, not a copy, so each later read gives where the view stands by then.
    Transform& orbit = objectNamed(run.scene(), "OrbitView").transform();
    run.drive(1);
    // The direction from truck to view after 1 s in the orbit view, kept to compare with the one 8
    // s later.
    const Vector3 firstSide = (orbit.position() - run.truck().position()).normalized();
    run.drive(8);
    const Vector3 truck = run.truck().position();
    EXPECT_GT(distance(truck, start), 80.0f);
    EXPECT_NEAR(flatDistance(orbit.position(), truck), 22.0f, 2.0f) << "further out";
    EXPECT_GT(orbit.position().y - truck.y, 6.0f) << "and above";
    EXPECT_GT(aim(orbit, truck), 0.99f) << "looking at the truck";
    const Vector3 side = (orbit.position() - truck).normalized();
    EXPECT_LT(dot(Vector3{side.x, 0, side.z}, Vector3{firstSide.x, 0, firstSide.z}), 0.9f)
        << "it went round";

    // A drag across the screen turns it by hand, holding its own circling still meanwhile.
    ASSERT_TRUE(objectNamed(run.scene(), "OrbitDrag").activeInHierarchy());
    const OrbitCamera& camera = *objectNamed(run.scene(), "OrbitView").component<OrbitCamera>();
    PointerInput& pointers = run.world->engine().pointers();
    // The press gets a step of its own before the first move, so the drag starts from a known
    // place and `before` is read with the pointer already down.
    pointers.press(1, {500, 400});
    run.world->step();
    const float before = camera.angle();
    // Eight moves of 40 take the pointer from 500 to 820, one step each, as a finger would slide.
    for (int k = 1; k <= 8; ++k) {
        pointers.move(1, {500.0f + 40 * k, 400});
        run.world->step();
    }
    pointers.release(1, {820, 400});
    run.world->step();
    // The drag of 320 gives 320 / 1280 * 270 = 67.5 degrees. Adding 360 before fmod keeps a turn
    // past the full circle positive: from 350 to 57.5 is -292.5, which becomes 67.5. The view's
    // own circling would add to the turn, hence the narrow tolerance.
    EXPECT_NEAR(std::fmod(camera.angle() - before + 360, 360.0f), 320.0f / 1280 * 270, 1.0f);
    EXPECT_GT(aim(orbit, run.truck().position()), 0.99f);

    views.NextCamera(); // back to the chase camera
    EXPECT_TRUE(objectNamed(run.scene(), "Main Camera").activeInHierarchy());
    EXPECT_FALSE(objectNamed(run.scene(), "OrbitView").activeInHierarchy());
    EXPECT_FALSE(objectNamed(run.scene(), "OrbitDrag").activeInHierarchy()) << "with its view";
}

/// Keys held from the test, and the objective closed as soon as it shows.
class HeldKeys : public InputBackend {
public:
    // Null until the test sets it: the backend has to exist before the world that owns it, and the
    // engine comes with the world. Until then poll only passes on the keys.
    Engine* engine = nullptr;
    std::set<Key> held;
    void poll(InputDevices devices, std::uint64_t) override {
        // Everything is released first, so a key taken out of `held` goes up at the next poll.
        devices.keyboard.releaseAll();
        for (Key k : held)
            devices.keyboard.setDown(k, true);
        if (!engine) return;
        // Looked up at each poll, since the scene may not be loaded yet or may have no objective.
        // The open panel freezes the game, so the truck could not drive until it is closed.
        if (auto objective = engine->scene().findComponent<ShowObjective>())
            if (objective->objectivePanal && objective->objectivePanal->activeSelf())
                objective->closeButton();
    }
};

TEST(FollowViews, TheChaseViewSwingsRoundWhileTheTruckBacksAndBackWhenItDrivesOn) {
    auto made = std::make_unique<HeldKeys>();
    // The world takes over the pointer, but the object itself stays where it is, so this reference
    // is good for as long as the world lives.
    HeldKeys& keys = *made;
    TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR, std::move(made));
    keys.engine = &world.engine();
    ASSERT_TRUE(world.engine().loadSceneNow("Level1").ok());
    world.simulate(4); // the objective shown and closed
    auto truck = [&]() -> Transform& { return world.scene().findWithTag("Player")->transform(); };
    auto camera = [&]() -> Transform& {
        return objectNamed(world.scene(), "Main Camera").transform();
    };
    // The camera's place along the truck's forward axis, in metres: negative behind the truck,
    // positive in front of it. A camera 10 m back gives -10.
    auto behind = [&] { return dot(camera().position() - truck().position(), truck().forward()); };
    EXPECT_LT(behind(), -8.0f) << "the chase camera starts behind the truck";

    // One step with R held changes the direction of travel. Assigning the new set then lets R go,
    // and Up drives the truck backwards.
    keys.held = {Key::R};
    world.step();
    keys.held = {Key::Up};
    // The assist must have noticed the backing after 1.5 s, while the camera gets 5 s more to
    // swing round before its place is checked.
    world.simulate(1.5f);
    const ChaseAssist& assist = *world.scene().findComponent<ChaseAssist>();
    EXPECT_TRUE(assist.reversed()) << "backing for a moment";
    world.simulate(5);
    EXPECT_GT(behind(), 8.0f) << "the camera stands where the truck is going";
    EXPECT_GT(aim(camera(), truck().position()), 0.95f) << "and looks back at it";

    // The same tap of R changes back to driving forwards, so Up now takes the truck on.
    keys.held = {Key::R};
    world.step();
    keys.held = {Key::Up};
    world.simulate(6);
    EXPECT_FALSE(assist.reversed());
    EXPECT_LT(behind(), -8.0f) << "behind the truck again";
}

TEST(FollowViews, AHitchedTrailerPullsTheChaseCameraFurtherOut) {
    // Filled by the loop and compared after it, as each level and its camera are gone when their
    // turn ends: 0 without a trailer, 1 with one.
    float distanceTo[2] = {};
    const char* levels[2] = {"Level1", "Level9"}; // Level9 hitches a trailer
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(levels[i]);
        AutoLevel run(levels[i]);
        run.drive(20);
        const ChaseAssist& assist = *run.scene().findComponent<ChaseAssist>();
        EXPECT_EQ(assist.towing(), i == 1);
        const Transform& camera = objectNamed(run.scene(), "Main Camera").transform();
        distanceTo[i] = flatDistance(camera.position(), run.truck().position());
        EXPECT_GT(aim(camera, run.truck().position()), 0.95f) << "looking at the truck";
    }
    // The two levels are compared with each other, so the test holds no fixed chase distance, only
    // that towing adds more than 5 m.
    EXPECT_GT(distanceTo[1], distanceTo[0] + 5)
        << distanceTo[0] << " m without, " << distanceTo[1] << " m with a trailer";
}

} // namespace
} // namespace hh::test
