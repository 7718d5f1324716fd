// A scene asks the physics for no more than its limits: bodies, colliders, joints, wheels,
// terrain heights, mesh triangles, overlapping pairs, contact manifolds and terrain cells
// walked beyond them are left out, with one line for each limit.
#include "platform/physics/HingeJoint.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/PhysicsFixture.hpp"
#include "platform/physics/PhysicsLimits.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/LogCapture.hpp"

#include <functional>
#include <string>

namespace hh::test {
namespace {

namespace L = physicsLimits;

// The counts are looked up through the current scene on each call, so they stay right after
// world.load has put another scene in place.
struct WorldLimit : PhysicsFixture {
    PhysicsCounts counts() { return scene().system<PhysicsWorld>().counts(); }
};

// Box0 to Box255 take the 256 places, so Box256 is the first of 44 boxes refused. The floor is
// given no mass and takes no place among the bodies. The 256 boxes at one point overlap in 256 x
// 255 / 2 = 32640 pairs, far more than the 4096 kept, so one pile reaches all three limits.
TEST_F(WorldLimit, BoxesPiledAtOnePointAreHeldToTheBodiesPairsAndManifolds) {
    box("Floor", {0, -1, 0}, {40, 2, 40});
    // Capturing starts before the boxes are made, so a refusal is caught whether it is logged on
    // adding a body or during a step.
    LogCapture log;
    constexpr int kBoxes = 300;
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < kBoxes; ++i)
        boxes.push_back(&box("Box" + std::to_string(i), {0, 2, 0}, {1, 1, 1}, 1));
    world.step(5);
    PhysicsCounts c = counts();
    EXPECT_EQ(c.bodies, L::kMaxBodies);
    // Only an upper bound is checked here; that the limit was really reached shows in the log line
    // expected below.
    EXPECT_LE(c.pairs, L::kMaxPairs);
    EXPECT_LE(c.manifolds, L::kMaxManifolds);
    EXPECT_EQ(log.count("Physics holds at most 256 bodies: RigidBody on 'Box256' is left out"), 1)
        << log.text();
    EXPECT_EQ(log.count("Physics keeps at most 4096 overlapping pairs"), 1) << log.text();
    EXPECT_EQ(log.count("Physics keeps at most 2048 contact manifolds"), 1) << log.text();
    // Three limits give three lines: neither the 43 further refused boxes nor the later steps may
    // add one.
    EXPECT_EQ(log.lines().size(), 3u) << log.text();
    EXPECT_EQ(boxes.back()->transform().position(), (Vector3{0, 2, 0})) << "left where it is";
    EXPECT_EQ(boxes.back()->component<RigidBody>()->velocity(), Vector3{});

    // A body that goes makes room for the next one enabled.
    boxes.front()->setActive(false);
    // The front box must go first, so that a place is free when Box299 is enabled again. The count
    // then stays at 256: one gone, one added.
    boxes.back()->setActive(false);
    boxes.back()->setActive(true);
    world.step();
    EXPECT_EQ(counts().bodies, L::kMaxBodies);
    EXPECT_LT(boxes.back()->transform().position().y, 2.0f) << "now it falls";
}

TEST_F(WorldLimit, WhatComesBeyondALimitIsLeftOutWithOneLine) {
    // One row for each limit: build fills an empty scene past it, and count picks the figure that
    // must equal expected after a step.
    struct Case {
        const char* logged;
        std::function<void(WorldLimit&)> build;
        std::function<std::size_t(const PhysicsCounts&)> count;
        std::size_t expected;
        const char* leftOut = nullptr; ///< a terrain that must have made no heights
    };
    // The object stays inactive until its resolution is set, so the collider is first enabled at
    // its full size.
    auto terrain = [](WorldLimit& t, int i) {
        SceneObject& o = t.inactiveObject("Terrain" + std::to_string(i), {0, 0, 0});
        auto& terrain = o.addComponent<TerrainCollider>();
        terrain.resolution = TerrainCollider::kMaxResolution;
        o.setActive(true);
    };
    const Case cases[] = {
        {"Physics holds at most 4096 colliders: BoxCollider on 'Static4096' is left out",
         [](WorldLimit& t) {
             // The <= makes one object more than the limit, Static0 to Static4096, and the last is
             // refused. Without a mass they stay clear of the body limit, whose line would break
             // the check for a single "holds at most" line.
             for (std::size_t i = 0; i <= L::kMaxColliders; ++i)
                 t.box("Static" + std::to_string(i), {0, 0, 0}, {1, 1, 1});
         },
         [](const PhysicsCounts& c) { return c.colliders; }, L::kMaxColliders},
        {"Physics holds at most 128 solid colliders in one body: BoxCollider on 'Part128' is left "
         "out of its body",
         [](WorldLimit& t) {
             SceneObject& body = t.box("Body", {0, 5, 0}, {1, 1, 1}, 10);
             // The body's own box is the first of its 128 solid colliders, so Part1 to Part127
             // still fit and Part128 does not. The expected count is 129 because the part left out
             // of the body still counts as a collider.
             for (std::size_t i = 0; i < L::kMaxBodyParts; ++i) {
                 // Each part is parented while inactive, so its collider is first enabled when it
                 // already belongs to the body.
                 SceneObject& part = t.inactiveObject("Part" + std::to_string(i + 1), {0, 5, 0});
                 ASSERT_TRUE(part.setParent(&body, true).ok());
                 part.addComponent<BoxCollider>();
                 part.setActive(true);
             }
         },
         [](const PhysicsCounts& c) { return c.colliders; }, L::kMaxBodyParts + 1},
        {"Physics holds at most 256 joints: HingeJoint on 'Jointed' is left out and ties nothing",
         [](WorldLimit& t) {
             SceneObject& o = t.box("Jointed", {0, 5, 0}, {1, 1, 1}, 10);
             // All 257 joints sit on one object, so a single body is enough and only the joint
             // limit is passed.
             for (std::size_t i = 0; i <= L::kMaxJoints; ++i)
                 o.addComponent<HingeJoint>();
         },
         [](const PhysicsCounts& c) { return c.joints; }, L::kMaxJoints},
        {"Physics holds at most 256 wheels: Wheel on 'Wheel256' is left out and finds no ground",
         [](WorldLimit& t) {
             SceneObject& car = t.box("Car", {0, 5, 0}, {2, 1, 4}, 1000);
             // Wheel0 to Wheel255 fill the limit and Wheel256 is refused; all hang on one car,
             // which keeps the body count at one.
             for (std::size_t i = 0; i <= L::kMaxWheels; ++i) {
                 SceneObject& w = t.inactiveObject("Wheel" + std::to_string(i), {0, 4.5f, 0});
                 ASSERT_TRUE(w.setParent(&car, true).ok());
                 w.addComponent<Wheel>();
                 w.setActive(true);
             }
         },
         [](const PhysicsCounts& c) { return c.wheels; }, L::kMaxWheels},
        {"Physics holds at most 33570818 terrain height samples: TerrainCollider on 'Terrain2' is "
         "left out",
         [&](WorldLimit& t) {
             // The limit of 33570818 is twice 4097 x 4097, so two terrains of the largest
             // resolution fill it exactly and the third, Terrain2, gets nothing.
             for (int i = 0; i < 3; ++i)
                 terrain(t, i);
         },
         [](const PhysicsCounts& c) { return c.terrainSamples; }, L::kMaxTerrainSamples,
         "Terrain2"},
        {"Physics holds at most 1048576 mesh triangles: MeshCollider on 'Mesh1' is left out",
         [](WorldLimit& t) {
             // Each fan has 1048576 / 2 + 1 = 524289 triangles. The first fits; the second would
             // bring the total to 1048578, so Mesh1 is left out whole and the count stays at one
             // fan.
             for (int m = 0; m < 2; ++m) {
                 // A fan of triangles, more than half the limit.
                 std::vector<Vector3> v{{0, 0, 0}};
                 std::vector<int> indices;
                 const int triangles = static_cast<int>(L::kMaxMeshTriangles / 2 + 1);
                 // The rim needs one point more than there are triangles, because the last
                 // triangle uses index triangles + 1. Steps of 1e-5 radians end near 5.24, short
                 // of a full turn, so the fan does not overlap itself.
                 for (int i = 0; i <= triangles; ++i)
                     v.push_back({std::cos(i * 1e-5f), 0, std::sin(i * 1e-5f)});
                 for (int i = 1; i <= triangles; ++i)
                     indices.insert(indices.end(), {0, i, i + 1});
                 SceneObject& o = t.inactiveObject("Mesh" + std::to_string(m), {0, 0, 0});
                 o.addComponent<MeshCollider>().setTriangles(std::move(v), std::move(indices));
                 o.setActive(true);
             }
         },
         [](const PhysicsCounts& c) { return c.meshTriangles; }, L::kMaxMeshTriangles / 2 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // An empty scene drops the objects of the previous row, which would otherwise count
        // towards this row's limits.
        world.load(R"({"objects": []})");
        LogCapture log;
        c.build(*this);
        world.step();
        EXPECT_EQ(c.count(counts()), c.expected);
        EXPECT_EQ(log.count(c.logged), 1) << log.text();
        // The shared beginning of the messages is counted too, so a row that also ran into another
        // of these limits would fail.
        EXPECT_EQ(log.count("Physics holds at most"), 1) << log.text();
        if (c.leftOut) {
            EXPECT_TRUE(
                scene().find(c.leftOut)->component<TerrainCollider>()->builtHeights().empty())
                << "what is left out takes nothing";
        }
    }
}

TEST_F(WorldLimit, ABodyWhoseGroundWalkWouldPassTheStepsCellsGoesThroughIt) {
    // A 100 m plank on a 100 m terrain of 128 x 128 cells: more cells than a step may walk.
    terrain(129, 100, [](float, float) { return 0.0f; });
    SceneObject& plank = box("Plank", {0, 1, 0}, {100, 0.5f, 100}, 100);
    SceneObject& crate = box("Crate", {10, 1, 10}, {1, 1, 1}, 10);
    LogCapture log;
    world.simulate(1);
    // Resting on the ground, the plank's centre would stay near 0.25, half its thickness.
    EXPECT_LT(plank.transform().position().y, -1.0f) << "not tested against the ground";
    // The crate rests with its centre at 0.5, so 0.4 leaves room for a little sinking in.
    EXPECT_GT(crate.transform().position().y, 0.4f) << "a small one still is";
    EXPECT_EQ(log.count("Physics walks at most 16384 terrain cells a step"), 1) << log.text();
}

} // namespace
} // namespace hh::test
