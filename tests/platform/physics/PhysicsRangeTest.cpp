// The physics fields' ranges: a scene beyond one that refuses is refused, naming the field; one
// beyond a clamping range loads with the end and one line. Game code writing such values at run
// time gets one line per input, the last accepted value (refusing) or the end (clamping).
#include "platform/physics/LineCast.hpp"
#include "platform/physics/ParkedTruck.hpp"
#include "platform/physics/PhysicsLimits.hpp"
#include "support/LogCapture.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace hh::test {
namespace {

// Each case builds a small scene as text, loads it and follows one of two paths: a refusal is
// checked in the returned status, a clamp in the log. One world serves all cases, so a scene must
// still load after earlier ones were refused.
TEST(PhysicsRanges, TheLoaderRefusesWhatSaysWhatAThingIsAndClampsControls) {
    TestWorld world{physicsRegistry()};
    struct Case {
        const char* component; ///< added to a body's object, with these fields
        const char* fields;
        // Matched as a part of the error, so a case may leave out the range at the end.
        const char* refusal; ///< what the refusal says; empty when the scene loads
        const char* logged;  ///< what the line of a scene that loads says
    };
    const Case cases[] = {
        {"RigidBody", R"({"mass": 0})", "field 'mass': 0 is out of range (0.01 to 100000)", ""},
        {"RigidBody", R"({"mass": 1e8})", "field 'mass': 100000000.0 is out of range", ""},
        {"RigidBody", R"({"mass": 3e38})", "field 'mass': 3e+38 is out of range", ""},
        {"RigidBody", R"({"centerOfMass": [0, 1e30, 0]})", "field 'centerOfMass': 1e+30", ""},
        {"BoxCollider", R"({"size": [1, 1e30, 1]})", "field 'size': 1e+30 is out of range", ""},
        {"SphereCollider", R"({"radius": -1})", "field 'radius': -1 is out of range", ""},
        {"CapsuleCollider", R"({"height": 1e30})", "field 'height': 1e+30 is out of range", ""},
        {"Wheel", R"({"radius": 0})", "field 'radius': 0 is out of range (0.01 to 10)", ""},
        {"Wheel", R"({"spring": 1e38})", "field 'spring': 1e+38 is out of range (0 to 1000000)",
         ""},
        {"Wheel", R"({"damper": -1})", "field 'damper': -1 is out of range", ""},
        {"Wheel", R"({"forwardStiffness": 1e30})", "field 'forwardStiffness': 1e+30", ""},
        {"HingeJoint", R"({"anchor": [1e30, 0, 0]})", "field 'anchor': 1e+30 is out of range", ""},
        {"RigidBody", R"({"drag": 1e38})", "",
         "component RigidBody: field 'drag': 1e+38 is out of range (0 to 1000); it is taken as "
         "1000"},
        {"Wheel", R"({"motorTorque": -1e38})", "",
         "field 'motorTorque': -1e+38 is out of range (-1000000 to 1000000); it is taken as "
         "-1000000"},
        {"Wheel", R"({"brakeTorque": -5})", "", "field 'brakeTorque': -5 is out of range"},
        {"Wheel", R"({"maxRpm": -1})", "", "field 'maxRpm': -1 is out of range"},
        {"HitchJoint", R"({"yawLimit": 1e30})", "",
         "field 'yawLimit': 1e+30 is out of range (0 to 89); it is taken as 89"},
        {"HingeJoint", R"({"minAngle": -360})", "", "it is taken as -180"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " " + c.fields);
        // The object needs a body in every case. A RigidBody case puts its fields on that body;
        // for others a plain one comes first, so a Wheel case lists a RigidBody and then the Wheel
        // with its fields.
        const bool body = std::string(c.component) == "RigidBody";
        const std::string scene =
            std::string(R"({"objects": [{"id": "t", "name": "Target", "components": [)") +
            (body ? "" : R"({"type": "RigidBody"}, )") + R"({"type": ")" + c.component +
            R"(", "fields": )" + c.fields + "}]}]}";
        LogCapture log;
        Status s = world.engine().loadSceneTextNow(scene, "Ranges");
        if (*c.refusal) {
            ASSERT_FALSE(s.ok());
            EXPECT_NE(s.error().find(std::string("component ") + c.component + ": " + c.refusal),
                      std::string::npos)
                << s.error();
            // The log is not checked for a refused scene; the status carries the message.
            continue;
        }
        ASSERT_TRUE(s.ok()) << s.error();
        EXPECT_EQ(log.count(c.logged), 1) << log.text();
        // Together with the count above, this shows that the expected line is the only range
        // complaint, so the added plain body causes none.
        EXPECT_EQ(log.count("out of range"), 1) << log.text();
    }
}

using RangedInput = ParkedTruck;

// Each case spawns a new truck, lets the write run against 90 physics steps, and then checks the
// log, that all state is finite, and where the truck ended up.
TEST_F(RangedInput, GameCodeBeyondARangeIsRefusedOrClampedWithOneLineAndTheTruckStaysSound) {
    struct Case {
        const char* logged; ///< the start of the one line
        // False only skips the distance check; it does not require that the truck has moved.
        bool parked;        ///< whether the truck stays where it was
        std::function<void(ParkedTruck&)> write;
        // Set for the force and the velocity, so that the remaining frames show how the world
        // copes with the aftermath of a single extreme push.
        bool once = false; ///< written in the first frame only, else in every frame
    };
    auto wheel = [](ParkedTruck& t) -> Wheel& { return *t.wheels[2]; };
    // These lines print limits in short form, 1e+06 where the loader's messages have 1000000, so
    // the expected texts of the two tests are not interchangeable.
    const Case cases[] = {
        // A refused value leaves the last accepted one: the truck does not sink into the floor
        // under a mass of 1e8, nor float off without one.
        {"Physics refused the mass 1e+08 for RigidBody on 'TestTruck' (0.01 to 100000); it keeps "
         "its last accepted value",
         true, [](ParkedTruck& t) { t.body->mass = 1e8f; }},
        {"Physics refused the mass 0 for RigidBody", true,
         [](ParkedTruck& t) { t.body->mass = 0; }},
        {"Physics refused the spring 1e+38 for Wheel on 'WheelMiddleLeft' (0 to 1e+06)", true,
         [&](ParkedTruck& t) { wheel(t).suspensionSpring.spring = 1e38f; }},
        {"Physics refused the radius 0 for Wheel", true,
         [&](ParkedTruck& t) { wheel(t).radius = 0; }},
        {"Physics refused the position (1e+30, 0, 0) for RigidBody on 'TestTruck'", true,
         [](ParkedTruck& t) {
             // The write goes through the transform, not the body, yet the body's own position
             // must stay within 0.05 of where it was parked.
             t.truck->transform().setPosition({1e30f, 0, 0});
         }},
        // A clamped one takes the end of its range: the truck drives, brakes, steers within it.
        {"Physics clamped the motorTorque 1e+38 for Wheel on 'WheelMiddleLeft' (-1e+06 to 1e+06); "
         "it takes 1e+06",
         false, [&](ParkedTruck& t) { wheel(t).motorTorque = 1e38f; }},
        {"Physics clamped the brakeTorque -1e+38 for Wheel", true,
         [&](ParkedTruck& t) { wheel(t).brakeTorque = -1e38f; }},
        {"Physics clamped the maxRpm -1 for Wheel", false,
         [&](ParkedTruck& t) {
             wheel(t).maxRpm = -1;
             // 900 is within the torque range, so although two fields are written, only maxRpm may
             // produce a line.
             wheel(t).motorTorque = 900;
         }},
        {"Physics clamped the steerAngle 1e+38 for Wheel", true,
         [&](ParkedTruck& t) { t.wheels[0]->steerAngle = 1e38f; }},
        {"Physics clamped the drag 1e+38 for RigidBody", true,
         [](ParkedTruck& t) { t.body->drag = 1e38f; }},
        {"Physics clamped the force (0, 1e+38, 0) for RigidBody on 'TestTruck' (at most 1e+09 "
         "long); it takes (0, 1e+09, 0)",
         false,
         [](ParkedTruck& t) {
             t.body->addForce({0, 1e38f, 0});
         },
         true},
        {"Physics clamped the velocity (3e+30, 0, 0) for RigidBody", false,
         [](ParkedTruck& t) {
             t.body->setVelocity({3e30f, 0, 0});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        spawn();
        const Vector3 parked = body->position();
        // Capturing starts after the truck has settled, so lines from spawning it are not counted.
        LogCapture log;
        // Written again every frame, as a faulty controller would.
        for (int frame = 0; frame < 90; ++frame) {
            // A case marked once writes in frame 0 only; the others write 90 times, and both must
            // end with one line.
            if (frame == 0 || !c.once) c.write(*this);
            world.step();
        }
        expectFinite();
        EXPECT_EQ(log.count(c.logged), 1) << log.text();
        // Any other physics line, such as one for a second field or a knock-on effect of the bad
        // value, would raise this count above 1.
        EXPECT_EQ(log.count("Physics "), 1) << log.text();
        const Vector3 p = body->position();
        // The largest coordinate by size is held to the limit, which matters most for the cases
        // that fling the truck away, where the parked check does not apply.
        EXPECT_LE(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}),
                  physicsLimits::kMaxCoordinate);
        if (c.parked) {
            EXPECT_LT(distance(p, parked), 0.05f) << "it stays parked";
        }
    }
}

TEST_F(RangedInput, AShapeTooLargeInTheWorldCollidesWithNothingAndAFlatOneStillStands) {
    world.load(R"({"objects": []})");
    box("Floor", {0, -1, 0}, {20, 2, 20});
    // The floor is 2 high and centred at y = -1, so its top is at 0. The box starts at 1, falls,
    // and with no height of its own its centre should come to rest at 0.
    SceneObject& flat = box("Flat", {0, 1, 0}, {0, 0, 0}, 10);
    // Placed far below the floor, away from the flat box, and kept inactive until its collider and
    // scale are set, so its shape is first made at the huge scale.
    SceneObject& huge = inactiveObject("Huge", {0, -50, 0});
    huge.addComponent<BoxCollider>();
    huge.transform().setLocalScale({1e30f, 1, 1});
    LogCapture log;
    huge.setActive(true);
    world.simulate(1);
    EXPECT_EQ(log.count("BoxCollider on 'Huge': its shape is not finite or spans more than 10000 "
                        "m in the world; it collides with nothing"),
              1)
        << log.text();
    // The line runs straight down through (0, -50, 0), the centre of the huge box, so it would
    // meet a shape if one existed there.
    EXPECT_FALSE(lineCast(scene(), {0, -40, 0}, {0, -60, 0})) << "nothing was made of it";
    EXPECT_NEAR(flat.transform().position().y, 0, 0.01f) << "a box of no size rests on the floor";
}

TEST_F(RangedInput, ATerrainHeightThatIsNotANumberIsTakenAsZero) {
    world.load(R"({"objects": []})");
    LogCapture log;
    // Five samples across 20 m fall at -10, -5, 0, 5 and 10, so exactly one of the 25 grid points
    // is at x = 0 and z = 0. That gives the single bad height the log line counts; an even
    // resolution would have no sample there.
    terrain(5, 20, [](float x, float z) {
        return x == 0 && z == 0 ? std::numeric_limits<float>::quiet_NaN() : 0.0f;
    });
    LineHit hit;
    // Cast down through the bad sample itself: the terrain must still be hit there, at height 0
    // like its neighbours.
    ASSERT_TRUE(lineCast(scene(), {0, 5, 0}, {0, -5, 0}, &hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_EQ(log.count("TerrainCollider on 'Terrain': 1 heights are not finite; they are taken "
                        "as 0"),
              1)
        << log.text();
}

} // namespace
} // namespace hh::test
