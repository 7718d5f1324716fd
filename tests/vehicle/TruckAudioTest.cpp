// The one-axle truck's engine sound: its sources, pitch from the controller's revs, the crash
// sound and silence in the garage.
#include "vehicle/TruckAudio.hpp"

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CollisionReport.hpp"
#include "platform/physics/RigidBody.hpp"
#include "support/TestWorld.hpp"
#include "support/readFile.hpp"
#include "vehicle/TruckController.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

/// The fixture truck with its controller switched off, so that a test sets the revs.
struct Rig {
    TestWorld world;
    Ref<TruckController> truck;
    Ref<TruckAudio> audio;

    explicit Rig(std::string sceneName = "Level2") {
        world.load(
            readFile(std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "truckctl" / "truck.json"),
            std::move(sceneName));
        truck = world.scene().findComponent<TruckController>();
        // Done before any step, so the controller cannot overwrite Revs with its own figure while
        // a test runs.
        truck->setEnabled(false);
        audio = truck->object().component<TruckAudio>();
    }
};

TEST(TruckAudio, StartPlaysTheEngineOnTheFirstSourceAndAddsTheGearSource) {
    Rig rig;
    // Looked up before the first step: the gear source is added at start, and from then on the
    // truck carries one more AudioSource.
    Ref<AudioSource> first = rig.truck->object().component<AudioSource>();
    rig.world.step(1);
    ASSERT_TRUE(rig.audio->audioSource);
    EXPECT_EQ(rig.audio->audioSource, first);
    EXPECT_EQ(first->clip.path, "sounds/engine_loop.wav");
    EXPECT_TRUE(first->loop);
    EXPECT_TRUE(first->isPlaying());

    Ref<AudioSource> gear = rig.audio->gearSource;
    ASSERT_TRUE(gear);
    EXPECT_NE(gear, first);
    EXPECT_EQ(&gear->object(), &rig.truck->object());
    EXPECT_FALSE(gear->loop);
    EXPECT_FALSE(gear->playOnAwake);
    EXPECT_EQ(gear->spatialBlend, 0);
    EXPECT_EQ(gear->volume, 0.8f) << "gearVolume";
    // The start only prepares this source. It sounds once ChangeGear() is called, which also
    // raises the play count to 1.
    EXPECT_FALSE(gear->isPlaying());
    rig.audio->ChangeGear();
    EXPECT_EQ(gear->clip.path, "sounds/gear_shift.wav");
    EXPECT_EQ(gear->playCount(), 1);
}

TEST(TruckAudio, PitchFollowsTheRevsUpToItsLimitThenTheMultiplier) {
    // The rows fit pitch = (1 + 5 * revs) * multiplier, with revs held at 1. Revs 0.5 give 3.5,
    // and revs 1.5 give the same 6 as revs 1. The multiplier comes after that limit, so 6 * 2 = 12
    // is allowed, and revs 0.25 with 0.5 give 2.25 * 0.5 = 1.125.
    struct Case {
        float revs, multiplier, pitch;
    } cases[] = {
        {0, 1, 1}, {0.5f, 1, 3.5f}, {1, 1, 6}, {1.5f, 1, 6}, {1, 2, 12}, {0.25f, 0.5f, 1.125f},
    };
    Rig rig;
    rig.world.step(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "revs " << c.revs << " x" << c.multiplier);
        rig.truck->Revs = c.revs;
        rig.audio->pitchMultiplier = c.multiplier;
        rig.world.step(1);
        EXPECT_FLOAT_EQ(rig.audio->audioSource->pitch, c.pitch);
    }
}

TEST(TruckAudio, GarageScenesStopTheEngineAndNeverSetItsPitch) {
    struct Case {
        const char* scene;
        const char* garageSceneName;
        bool silent;
    } cases[] = {
        {"Garage", "Garage", true},     {"GarageNight", "Garage", true},
        {"Showroom", "Showroom", true}, {"Level7", "Garage", false},
        {"garage", "Garage", false}, // the mark is matched letter for letter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Rig rig(c.scene);
        // Set before the first step, so the component meets the row's mark and not its default
        // when it first runs.
        rig.audio->garageSceneName = c.garageSceneName;
        // Full revs would give pitch 6, so a pitch still at 1 proves that none was written in a
        // silent scene.
        rig.truck->Revs = 1;
        rig.world.step(2);
        EXPECT_EQ(rig.audio->audioSource->isPlaying(), !c.silent);
        EXPECT_EQ(rig.audio->enabled(), !c.silent);
        EXPECT_EQ(rig.audio->audioSource->pitch, c.silent ? 1 : 6);
    }
}

TEST(TruckAudio, OnlyAHitHarderThanTheCrashVelocitySoundsAndNeverOverItself) {
    Rig rig;
    rig.world.step(1);
    Ref<AudioSource> crash = rig.audio->crashSound;
    // Hands a report straight to onCollision(), so the exact impact speed is chosen here and no
    // physics step is involved.
    auto hit = [&](Vector3 relativeVelocity) {
        CollisionReport report;
        report.relativeVelocity = relativeVelocity;
        rig.audio->onCollision(report);
    };
    hit({0, -10, 0}); // exactly the limit
    // The length of the vector counts, not one axis: sqrt(36 + 64) = 10, again not above the
    // limit.
    hit({6, 0, 8});   // 10 m/s as well
    EXPECT_EQ(crash->playCount(), 0);
    hit({0, -10.05f, 0});
    EXPECT_EQ(crash->playCount(), 1);
    hit({0, 30, 0});
    EXPECT_EQ(crash->playCount(), 1) << "a crash that still sounds is not restarted";
    // Ends the playing crash by hand; without this the next hit would be swallowed like the one
    // before it.
    crash->stop();
    hit({12, 0, 0});
    EXPECT_EQ(crash->playCount(), 2);
}

TEST(TruckAudio, ACrateDroppedOnTheCabSoundsFromHighEnoughOnly) {
    struct Case {
        float metres; ///< drop above the cab's roof
        bool crash;
    } cases[] = {{1, false}, {12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        Rig rig;
        // A kinematic truck neither falls nor gives way, so the crate's drop alone decides the
        // impact speed.
        rig.truck->object().component<RigidBody>()->isKinematic = true;
        SceneObject& crate = rig.world.scene().createObject("Crate");
        crate.setActive(false);
        // The roof is at 1.05 + 1.7 = 2.75 m and 0.5 is half the crate's height, so its underside
        // starts c.metres above the roof. Under normal gravity a 1 m fall lands at about 4.4 m/s,
        // below the limit of 10, and a 12 m fall at about 15 m/s.
        crate.transform().setPosition({0, 1.05f + 1.7f + 0.5f + c.metres, 1.9f});
        crate.addComponent<RigidBody>().mass = 200;
        crate.addComponent<BoxCollider>().size = {1, 1, 1};
        crate.setActive(true);
        // Long enough for the higher drop, which takes about 1.6 s to land.
        rig.world.simulate(2.5f);
        EXPECT_EQ(rig.audio->crashSound->playCount(), c.crash ? 1 : 0);
    }
}

} // namespace
} // namespace hh::test
