// The trailer: its centre of mass, its wheel models, the small torque while active and the
// collision of the two bodies its hitch joins.
#include "vehicle/Trailer.hpp"
#include "platform/physics/HitchJoint.hpp"
#include "platform/physics/PhysicsFixture.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"
#include "support/LogCapture.hpp"
#include "vehicle/SideGround.hpp"

#include <string>

namespace hh::test {
namespace {

/// A floating trailer hitched to a truck held in place, two spring-less wheels side by side.
std::string trailerScene(const std::string& models) {
    // The truck's box spans z 3 to 6 and the trailer's z -1.5 to 1.5, so the bodies never touch
    // here and their collision has to be asked of Bullet. The models array is spliced in as JSON
    // so that a test can pass fewer models than wheels.
    return R"({"objects": [
    {"id": "truck", "name": "Truck", "position": [0, 2, 4.5], "components": [
        {"type": "RigidBody", "fields": {"mass": 3000, "isKinematic": true}},
        {"type": "BoxCollider", "fields": {"size": [2, 1, 3]}}]},
    {"id": "trailer", "name": "Trailer", "position": [0, 2, 0], "components": [
        {"type": "RigidBody", "fields": {"mass": 500, "useGravity": false}},
        {"type": "BoxCollider", "fields": {"size": [2, 1, 3]}},
        {"type": "HitchJoint", "fields": {"connectedBody": {"object": "truck"}, "anchor": [0, 0, 2]}},
        {"type": "Trailer", "fields": {"Wheel_Colliders": [{"object": "wl"}, {"object": "wr"}],
            "Wheel_Transforms": )" +
           models + R"(, "centerOfMass": [0, -0.3, 0.2], "isActive": true}}]},
    {"id": "wl", "name": "WheelL", "parent": "trailer", "position": [-1, -0.5, 0], "components": [
        {"type": "Wheel", "fields": {"radius": 0.4, "spring": 0, "damper": 0}}]},
    {"id": "wr", "name": "WheelR", "parent": "trailer", "position": [1, -0.5, 0], "components": [
        {"type": "Wheel", "fields": {"radius": 0.4, "spring": 0, "damper": 0}}]},
    {"id": "ml", "name": "ModelL"},
    {"id": "mr", "name": "ModelR"}]})";
}

// The references stay empty until build() has loaded the scene, so each test calls it before
// anything else.
struct TrailerRig : PhysicsFixture {
    SideGround ground; ///< under the left wheel only
    Ref<Trailer> trailer;
    Ref<RigidBody> body, truck;
    Ref<Wheel> left, right;

    // The probe was handed over by address and is a member of this struct, which is destroyed
    // before the base fixture and its world. Detaching it here keeps the physics world from
    // holding a dangling pointer.
    ~TrailerRig() override { scene().system<PhysicsWorld>().setGroundProbe(nullptr); }

    void build(const std::string& models = R"([{"object": "ml"}, {"object": "mr"}])") {
        world.load(trailerScene(models));
        scene().system<PhysicsWorld>().setGroundProbe(&ground);
        // From the trailer's height of 2, take the wheel's offset of 0.5, a suspension drop of
        // 0.15 and the radius of 0.4: the ground lies at 0.95. The right side stays unset, so the
        // right wheel finds no ground.
        ground.left = 2 - 0.5f - 0.15f - 0.4f;
        trailer = scene().findComponent<Trailer>();
        body = trailer->object().component<RigidBody>();
        truck = scene().find("Truck")->component<RigidBody>();
        left = scene().find("WheelL")->component<Wheel>();
        right = scene().find("WheelR")->component<Wheel>();
    }
    /// Whether Bullet lets the trailer's and the truck's bodies collide.
    bool bodiesCollide() {
        // This asks Bullet's own body filter, not the joint's flag, so it shows whether the
        // setting got through. It reads both physics records, hence the steps the test takes
        // first.
        return body->physicsRecord()->body->checkCollideWith(truck->physicsRecord()->body.get());
    }
};

TEST_F(TrailerRig, StartsWithItsCentreOfMassAndInterpolationAndStaysOnItsHitch) {
    build();
    world.step();
    EXPECT_EQ(body->centerOfMass, (Vector3{0, -0.3f, 0.2f}));
    EXPECT_TRUE(body->interpolate);
    world.simulate(1);
    EXPECT_LT(distance(trailer->transform().position(), {0, 2, 0}), 1e-3f)
        << "the hitch holds the trailer where it was made";
}

TEST_F(TrailerRig, WheelModelsFollowTheWheelsAndOnlyGroundedWheelsGetTheTorque) {
    build();
    world.simulate(0.5f);
    for (const char* side : {"L", "R"}) {
        SCOPED_TRACE(side);
        Vector3 p;
        Quaternion q;
        // The wheel's own pose is the yardstick. The models have no parent, so their positions
        // compare directly with it in world space.
        scene().find(std::string("Wheel") + side)->component<Wheel>()->worldPose(p, q);
        const Transform& model = scene().find(std::string("Model") + side)->transform();
        EXPECT_LT(distance(model.position(), p), 1e-5f);
        EXPECT_LT(angleBetween(model.rotation(), q), 1e-3f);
    }
    // Both wheels differ only in the ground beneath them, so these two checks tie the torque
    // difference below to contact.
    ASSERT_TRUE(left->isGrounded());
    ASSERT_FALSE(right->isGrounded());
    EXPECT_EQ(left->motorTorque, 0.5f);
    EXPECT_EQ(right->motorTorque, 0.0f);

    // Inactive, the wheels keep what they last had.
    trailer->SetActive(false);
    // The running trailer gives this ungrounded wheel 0, so a 3 that survives five frames shows
    // that the inactive trailer leaves the torque alone. The first frame after reactivation puts
    // it back to 0.
    right->motorTorque = 3;
    world.step(5);
    EXPECT_FALSE(trailer->isActive);
    EXPECT_EQ(left->motorTorque, 0.5f);
    EXPECT_EQ(right->motorTorque, 3.0f);
    trailer->SetActive(true);
    world.step();
    EXPECT_EQ(right->motorTorque, 0.0f);
}

TEST_F(TrailerRig, SetActiveLetsTheHitchedBodiesCollideExactlyWhileActive) {
    build();
    world.step(3);
    ASSERT_TRUE(trailer->object().component<HitchJoint>()->isConnected());
    EXPECT_FALSE(bodiesCollide()) << "the scene's joint keeps them apart";
    // Starting with true departs from the joint's initial state, and the sequence then covers
    // switching off and on again.
    for (bool state : {true, false, true}) {
        SCOPED_TRACE(state);
        trailer->SetActive(state);
        EXPECT_EQ(trailer->object().component<HitchJoint>()->enableCollision, state);
        // The joint's flag is checked right after the call, the bodies only after two frames in
        // which physics can take it over.
        world.step(2);
        EXPECT_EQ(bodiesCollide(), state);
    }
}

TEST_F(TrailerRig, TooFewWheelModelsEndTheFrameCallBeforeTheTorque) {
    LogCapture log;
    build(R"([{"object": "ml"}])");
    world.simulate(0.5f);
    EXPECT_GE(log.count("Error in Trailer on 'Trailer'"), 1);
    // Ground contact is confirmed first, since a wheel in the air would have zero torque anyway
    // and the next check would prove nothing.
    ASSERT_TRUE(left->isGrounded());
    EXPECT_EQ(left->motorTorque, 0.0f) << "the torque comes after the models";
}

} // namespace
} // namespace hh::test
