// The cheapest truck driven on flat ground of each surface, held against the physics of the
// surfaces: the grippier and harder the ground, the sooner the truck gets going, the faster
// it goes, the farther it rolls free and the higher it rides. Each surface is a row of one
// drive; the table of docs/surfaces.md is this test's output.
#include "platform/physics/GroundSurface.hpp"
#include "platform/physics/PhysicsFixture.hpp"
#include "platform/physics/SurfaceMap.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

namespace hh::test {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float k20KmH = 20 / 3.6f;
constexpr float k30KmH = 30 / 3.6f;
constexpr float k50KmH = 50 / 3.6f;
constexpr float kNever = 40; ///< seconds of full throttle; a speed not reached by then

/// What one drive on a surface measured.
struct Drive {
    float to20 = 0, to50 = 0; ///< seconds from rest to 20 and 50 km/h at full throttle
    float topSpeed = 0;       ///< metres per second after 40 s at full throttle
    float rolling = 0;        ///< metres it rolls free (no drive, no brake) from 30 km/h
    float rideHeight = 0;     ///< the body's height at rest, metres
};

struct SurfaceDriving : PhysicsFixture {
    Ref<SceneObject> truck;
    Ref<RigidBody> body;
    Ref<VehicleController2017> controller;

    /// Flat ground of one surface, and the truck settled on it at rest.
    void spawnOn(GroundSurface surface) {
        SceneObject& floor = inactiveObject("Floor", {0, -1, 0});
        floor.addComponent<BoxCollider>().size = {4000, 2, 4000};
        floor.addComponent<SurfaceMap>().surface = surface;
        floor.setActive(true);
        truck = world.engine().instantiate("Hauler", {0, 1.5f, -1500}, {});
        ASSERT_TRUE(truck);
        body = truck->component<RigidBody>();
        controller = truck->component<VehicleController2017>();
        ASSERT_TRUE(body && controller);
        controller->canControl = true;
        frames(2, 0);
    }
    void frames(float seconds, float throttle) {
        for (float t = 0; t < seconds; t += kFrame) {
            controller->Move(throttle, 0, false);
            world.step();
        }
    }
    float speed() const { return body->velocity().length(); }

    /// Full brakes from `from` m/s (or the most the ground lets it reach in 60 s) at full
    /// throttle to a stop: the mean deceleration, in g.
    float brakingG(GroundSurface surface, float from) {
        spawnOn(surface);
        for (float t = 0; speed() < from && t < 60; t += kFrame)
            frames(kFrame, 1);
        const float v = speed();
        const Vector3 start = body->position();
        for (float t = 0; speed() > 0.3f && t < 30; t += kFrame)
            frames(kFrame, -1);
        const float d = distance(body->position(), start);
        std::printf("| %s | from %.1f m/s | %.1f m | %.2f g |\n",
                    std::string(surfaceName(surface)).c_str(), v, d, v * v / (2 * d * 9.81f));
        return v * v / (2 * d * 9.81f);
    }

    Drive drive(GroundSurface surface) {
        Drive d;
        spawnOn(surface);
        d.rideHeight = body->position().y;
        d.to20 = d.to50 = kNever;
        for (float t = 0; t < kNever; t += kFrame) {
            if (speed() >= k20KmH) d.to20 = std::min(d.to20, t);
            if (speed() >= k50KmH) d.to50 = std::min(d.to50, t);
            frames(kFrame, 1);
        }
        d.topSpeed = speed();
        // Then the controller off (its coasting brakes the wheels) and every wheel free: from
        // 30 km/h, the wheels already rolling with the ground, the body's drag and the ground's
        // rolling resistance bring it to a stop.
        controller->setEnabled(false);
        for (auto& w : truck->componentsInChildren<Wheel>())
            w->motorTorque = w->brakeTorque = 0;
        for (float t = 0; speed() > k30KmH && t < 60; t += kFrame)
            world.step();
        const Vector3 start = body->position();
        for (float t = 0; speed() > 0.5f && t < 120; t += kFrame)
            world.step();
        d.rolling = distance(body->position(), start);
        return d;
    }
};

TEST_F(SurfaceDriving, HarderGripperGroundIsQuickerFasterAndRollsFarther) {
    const GroundSurface order[] = {GroundSurface::rock,  GroundSurface::gravel,
                                   GroundSurface::grass, GroundSurface::shallowWater,
                                   GroundSurface::sand,  GroundSurface::mud};
    std::map<GroundSurface, Drive> drives;
    float governed = 0; ///< the truck's top speed, metres per second
    for (GroundSurface s :
         {GroundSurface::dirtRoad, GroundSurface::rock, GroundSurface::gravel, GroundSurface::grass,
          GroundSurface::shallowWater, GroundSurface::sand, GroundSurface::mud}) {
        world.load(R"({"objects": []})");
        drives[s] = drive(s);
        governed = controller->maxSpeed / 2.23694f;
        const Drive& d = drives[s];
        std::printf("| %s | %.2f | %.2f | %.1f | %.0f | %.3f |\n",
                    std::string(surfaceName(s)).c_str(), d.to20, d.to50, d.topSpeed * 3.6f,
                    d.rolling, d.rideHeight);
    }
    // Rock grips like the road and rolls as freely: the same drive within a few per cent.
    const Drive& road = drives[GroundSurface::dirtRoad];
    const Drive& rock = drives[GroundSurface::rock];
    EXPECT_NEAR(rock.to50, road.to50, 0.05f * road.to50);
    EXPECT_NEAR(rock.topSpeed, road.topSpeed, 0.03f * road.topSpeed);
    EXPECT_NEAR(rock.rolling, road.rolling, 0.03f * road.rolling);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        const Drive& harder = drives[order[i - 1]];
        const Drive& softer = drives[order[i]];
        SCOPED_TRACE(std::string(surfaceName(order[i - 1])) + " over " +
                     std::string(surfaceName(order[i])));
        EXPECT_LT(harder.to20, softer.to20);
        EXPECT_LE(harder.to50, softer.to50);
        // Faster, up to the truck's governed top speed, which the firmest grounds all reach.
        if (softer.topSpeed < 0.97f * governed)
            EXPECT_GT(harder.topSpeed, softer.topSpeed);
        else
            EXPECT_GE(harder.topSpeed, 0.97f * governed);
        EXPECT_GT(harder.rolling, softer.rolling);
        // The softer the ground, the deeper the wheels sit in it.
        EXPECT_GE(harder.rideHeight, softer.rideHeight);
    }
    // Every surface is drivable: even in mud the truck gets going.
    EXPECT_LT(drives[GroundSurface::mud].to20, 20);
}

TEST_F(SurfaceDriving, BrakesStopTheTruckAtAboutHalfAGOnTheRoadAndLessOnLooserGround) {
    std::map<GroundSurface, float> g;
    for (GroundSurface s : {GroundSurface::dirtRoad, GroundSurface::gravel, GroundSurface::grass,
                            GroundSurface::mud}) {
        world.load(R"({"objects": []})");
        g[s] = brakingG(s, 18);
    }
    // About half a g on the road (0.45 measured), as a loaded truck's brakes give.
    EXPECT_GE(g[GroundSurface::dirtRoad], 0.42f);
    EXPECT_LE(g[GroundSurface::dirtRoad], 0.65f);
    EXPECT_LT(g[GroundSurface::gravel], g[GroundSurface::dirtRoad]);
    EXPECT_LT(g[GroundSurface::grass], g[GroundSurface::dirtRoad]);
    EXPECT_LT(g[GroundSurface::mud], g[GroundSurface::grass]);
}

} // namespace
} // namespace hh::test
