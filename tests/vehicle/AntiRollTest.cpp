// The anti-roll bar's forces on the body, read from the simulation right after it adds them.
#include "vehicle/AntiRoll.hpp"
#include "platform/physics/PhysicsFixture.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"
#include "vehicle/SideGround.hpp"

#include <cmath>
#include <optional>

namespace hh::test {
namespace {

/// Reads the force and torque gathered on a body during each physics step's calls (the
/// components before it on the object have made theirs; the wheels and gravity come later),
/// with the body's pose they were made for.
class ForceProbe : public Component {
public:
    struct Step {
        Vector3 force, torque;
        Vector3 position;
        Quaternion rotation;
    };
    Ref<RigidBody> body;
    std::vector<Step> steps;

    void onPhysicsStep() override {
        const btRigidBody& b = *body->physicsRecord()->body;
        steps.push_back({fromBt(b.getTotalForce()), fromBt(b.getTotalTorque()),
                         transform().position(), transform().rotation()});
    }
};

/// A floating body, rolled about its forward axis, with two spring-less wheels 1 m either
/// side of its centre (so that the wheels alone push it nowhere) and the bar between them.
struct AntiRollRig : PhysicsFixture {
    SideGround ground;
    Ref<RigidBody> body;
    Ref<Wheel> left, right;
    ForceProbe* probe = nullptr;

    ~AntiRollRig() override { scene().system<PhysicsWorld>().setGroundProbe(nullptr); }

    void build(float rollDegrees, float leftSuspension) {
        scene().system<PhysicsWorld>().setGroundProbe(&ground);
        SceneObject& root =
            inactiveObject("Truck", {0, 2, 0}, Quaternion::euler(0, 0, rollDegrees));
        auto& b = root.addComponent<RigidBody>();
        b.mass = 1000;
        b.useGravity = false;
        body = Ref<RigidBody>(&b);
        left = wheel(root, "WheelL", -1, leftSuspension);
        right = wheel(root, "WheelR", 1, 0.3f);
        auto& bar = root.addComponent<AntiRoll>();
        bar.WheelL = left;
        bar.WheelR = right;
        probe = &root.addComponent<ForceProbe>();
        probe->body = body;
        root.setActive(true);
    }
    Ref<Wheel> wheel(SceneObject& root, std::string name, float x, float suspension) {
        SceneObject& o = inactiveObject(std::move(name), {});
        EXPECT_TRUE(o.setParent(&root, false).ok());
        o.transform().setLocalPosition({x, 0, 0});
        auto& w = o.addComponent<Wheel>();
        w.radius = 0.5f;
        w.suspensionDistance = suspension;
        w.suspensionSpring.spring = w.suspensionSpring.damper = 0;
        o.setActive(true);
        return Ref<Wheel>(&w);
    }
    /// The ground height that puts a wheel at `travel` (0 compressed .. 1 extended).
    static float groundFor(const Wheel& w, float travel) {
        const Transform& t = w.transform();
        return t.position().y - (travel * w.suspensionDistance + w.radius) * t.up().y;
    }
};

TEST_F(AntiRollRig, PushesTheCompressedSideUpAndTheOtherDown) {
    struct Case {
        const char* name;
        float roll = 0; ///< degrees
        std::optional<float> travelL, travelR;
        float suspensionL = 0.3f;
        float pushL = 0, pushR = 0; ///< newtons along each wheel's up axis
    };
    const Case cases[] = {
        {"both in the air", 0, {}, {}},
        {"only the left grounded, at 0.4", 0, 0.4f, {}, 0.3f, 1800, 0},
        {"only the right grounded, at 0.4", 0, {}, 0.4f, 0.3f, 0, 1800},
        {"the left more compressed", 0, 0.4f, 0.8f, 0.3f, 1200, -1200},
        {"level", 0, 0.5f, 0.5f, 0.3f, 0, 0},
        {"rolled, only the left grounded", 20, 0.4f, {}, 0.3f, 1800, 0},
        // No travel to divide by: the left counts as fully extended, so the right, at 0.4, is
        // the compressed side.
        {"the left without travel", 0, 0.0f, 0.4f, 0.0f, -1800, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.load(R"({"objects": []})");
        build(c.roll, c.suspensionL);
        ground.left.reset();
        ground.right.reset();
        if (c.travelL) ground.left = groundFor(*left, *c.travelL);
        // Without travel: grounded just inside its radius.
        if (c.travelL && c.suspensionL == 0)
            ground.left = left->transform().position().y - 0.999f * left->radius;
        if (c.travelR) ground.right = groundFor(*right, *c.travelR);
        world.simulate(0.1f);
        ASSERT_GE(probe->steps.size(), 3u);
        EXPECT_EQ(left->isGrounded(), c.travelL.has_value());
        EXPECT_EQ(right->isGrounded(), c.travelR.has_value());

        // The first step finds the ground; the bar pushes from the second on. The wheels sit at
        // x = -1 and x = 1 of the body, the centre of mass at its origin.
        const ForceProbe::Step& got = probe->steps[1];
        const Vector3 up = got.rotation * Vector3::up();
        const Vector3 armL = got.rotation * Vector3{-1, 0, 0}, armR = -armL;
        const Vector3 forceL = up * c.pushL, forceR = up * c.pushR;
        const Vector3 force = forceL + forceR;
        const Vector3 torque = cross(armL, forceL) + cross(armR, forceR);
        EXPECT_LT(distance(got.force, force), 2.0f) << got.force.y << " against " << force.y;
        EXPECT_LT(distance(got.torque, torque), 2.0f) << got.torque.z << " against " << torque.z;
    }
}

/// The test truck in a steady turn, with or without a bar on each axle.
struct TurningTruck : PhysicsFixture {
    /// Degrees the truck leans out of a right-hand turn after settling into it.
    float roll(float antiRollValue) {
        world.load(R"({"objects": []})");
        box("Floor", {0, -1, 0}, {600, 2, 600});
        Ref<SceneObject> truck = world.engine().instantiate("TestTruck", {0, 1.1f, 0}, {});
        auto wheels = truck->componentsInChildren<Wheel>();
        if (antiRollValue > 0) {
            for (int axle = 0; axle < 3; ++axle) {
                auto& bar = truck->addComponent<AntiRoll>();
                bar.WheelL = wheels[2 * axle];
                bar.WheelR = wheels[2 * axle + 1];
                bar.AntiRollValue = antiRollValue;
            }
        }
        world.simulate(1);
        for (int i = 2; i < 6; ++i)
            wheels[i]->motorTorque = 600;
        wheels[0]->steerAngle = wheels[1]->steerAngle = 20;
        world.simulate(6);
        // Leaning out of a right turn lowers the left side: the right axis tips up.
        return std::asin(truck->transform().right().y) * 180 / 3.14159265f;
    }
};

TEST_F(TurningTruck, TheBarsHoldTheBodyLevelerInATurn) {
    const float free = roll(0), barred = roll(20000);
    EXPECT_GT(free, 0.5f) << "it leans out of the turn";
    EXPECT_LT(barred, 0.7f * free) << "free " << free << " degrees, with the bars " << barred;
    EXPECT_GT(barred, 0.0f);
}

} // namespace
} // namespace hh::test
