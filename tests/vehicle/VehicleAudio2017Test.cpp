// The level-play truck's engine sound: its sources, the pitch from the revs, the crash sound
// and silence in garages.
#include "vehicle/VehicleController2017Fixture.hpp"

#include "platform/physics/CollisionReport.hpp"

namespace hh::test::vc2017 {
namespace {

using Va2017 = Truck;

TEST_F(Va2017, BeforeTheFirstFrameTheEngineLoopsAndAClickSourceIsMade) {
    load();
    // Set before the first frame, because the click source takes over this volume when it is made.
    audio->gearVolume = 0.6f;
    // Fetched while the scene's source is still the only candidate, so the later comparison cannot
    // be fooled by the added one.
    AudioSource& sceneSource = *truck->component<AudioSource>();
    world.step();
    EXPECT_EQ(audio->audioSource.get(), &sceneSource) << "the first source on the truck";
    EXPECT_EQ(sceneSource.clip.path, "sounds/engine_loop.wav");
    EXPECT_TRUE(sceneSource.loop);
    EXPECT_TRUE(sceneSource.isPlaying());

    ASSERT_TRUE(audio->gearSource);
    AudioSource& click = *audio->gearSource;
    EXPECT_NE(&click, &sceneSource);
    EXPECT_EQ(&click.object(), truck);
    EXPECT_FALSE(click.loop);
    EXPECT_FALSE(click.playOnAwake);
    EXPECT_EQ(click.spatialBlend, 0);
    EXPECT_FLOAT_EQ(click.volume, 0.6f);
    EXPECT_FALSE(click.isPlaying());

    audio->ChangeGear();
    EXPECT_EQ(click.clip.path, "sounds/gear_shift.wav");
    EXPECT_TRUE(click.isPlaying());
    // A gear change plays the click alone and leaves the reversing sound untouched.
    EXPECT_FALSE(audio->vehicleBackingUp->isPlaying());
}

TEST_F(Va2017, PitchFollowsTheRevsUpToItsCapThenTheMultiplier) {
    // The pitch runs in a straight line from 0.4343 at revs 0 to 1.7 at revs 1 and stays there
    // above. The multiplier follows the cap, so 2 gives 3.4. Revs of 0.25 give 0.7507, doubled to
    // about 1.5015.
    struct Case {
        float revs, multiplier, pitch;
    } cases[] = {{0, 1, 0.4343f},
                 {0.5f, 1, (0.4343f + 1.7f) / 2},
                 {1, 1, 1.7f},
                 {1, 2, 3.4f},
                 {1.4f, 1, 1.7f},
                 {1.4f, 0.5f, 0.85f},
                 {0.25f, 2, 2 * (0.75f * 0.4343f + 0.25f * 1.7f)}};
    load();
    vc->setEnabled(false); // the revs are set by hand here
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.revs << " x" << c.multiplier);
        vc->Revs = c.revs;
        audio->pitchMultiplier = c.multiplier;
        world.step();
        EXPECT_NEAR(engineSource().pitch, c.pitch, 1e-5);
    }
}

TEST_F(Va2017, AtFifteenMphInFirstGearTheEngineSitsMidway) {
    load();
    drive(15, 1, 0, false, 180);
    // The midpoint, 1.06715, is the pitch that revs of 0.5 give in the test above. Here the
    // controller stays on and supplies the revs itself.
    EXPECT_NEAR(engineSource().pitch, (0.4343f + 1.7f) / 2, 1e-4);
}

TEST_F(Va2017, OnlyAHardImpactPlaysTheCrashAndAPlayingCrashIsNotRestarted) {
    load();
    world.step();
    AudioSource& crash = *audio->crashSound;
    // The play counts are running totals over one crash source, so the order of the cases matters.
    // {6, 0, 8} has length 10, exactly the limit, and is silent. The hit at 30 is the hardest but
    // adds nothing, as the crash at 10.01 is still sounding.
    struct Case {
        Vector3 relativeVelocity;
        int plays;
    } cases[] = {{{0, -10, 0}, 0}, {{6, 0, 8}, 0}, {{0, -10.01f, 0}, 1}, {{0, 0, 30}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relativeVelocity.length());
        CollisionReport report;
        report.relativeVelocity = c.relativeVelocity;
        audio->onCollision(report);
        EXPECT_EQ(crash.playCount(), c.plays);
    }
    // The source is stopped by hand because no frames run here in which the clip could end.
    crash.stop();
    CollisionReport hard;
    hard.relativeVelocity = {0, 0, -11};
    audio->onCollision(hard);
    EXPECT_EQ(crash.playCount(), 2) << "played again once the last crash had ended";
}

TEST_F(Va2017, ATruckDroppedOnItsRoofCrashesOnlyFromHigh) {
    // Under ordinary gravity a fall of 0.2 m ends near 2 m/s and one of 12 m near 15 m/s, on
    // either side of the crash limit of 10.
    for (float height : {0.2f, 12.0f}) {
        SCOPED_TRACE(height);
        // Upside down, so the body lands on its roof rather than on its springs.
        load("Level1", [&](nlohmann::json& s) {
            onTheGround(s);
            // Position and rotation are written after onTheGround, so these values are the ones
            // that stand.
            s["objects"][0]["position"] = {0, 0.55f + height, 0};
            s["objects"][0]["rotation"] = {0, 0, 180};
        });
        // The long fall takes about 1.6 s, so 3 s are enough for both landings.
        world.simulate(3);
        EXPECT_EQ(audio->crashSound->playCount(), height > 5 ? 1 : 0);
    }
}

TEST_F(Va2017, GarageScenesAreSilent) {
    // The garage name may be part of a longer scene name, as in NightGarage2, but its case has to
    // match. It is also a setting, not a fixed word: Workshop silences the scene of that name.
    struct Case {
        const char* scene;
        const char* garageSceneName;
        bool silent;
    } cases[] = {{"Garage", "Garage", true},     {"NightGarage2", "Garage", true},
                 {"Workshop", "Workshop", true}, {"Level3", "Garage", false},
                 {"garage", "Garage", false},    {"FreeMode", "Workshop", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        load(c.scene);
        // Changed after loading but before the first frame, so the sound starts with this case's
        // name.
        audio->garageSceneName = c.garageSceneName;
        // The truck is kept moving so that the pitch would rise above its idle value of 0.4343 if
        // the sound were updated. In a garage it has to stay at 1.
        holdMph(20);
        world.step(30);
        EXPECT_EQ(engineSource().isPlaying(), !c.silent);
        EXPECT_EQ(audio->enabled(), !c.silent);
        if (c.silent)
            EXPECT_EQ(engineSource().pitch, 1) << "never updated";
        else
            EXPECT_GT(engineSource().pitch, 0.4343f);
    }
}

} // namespace
} // namespace hh::test::vc2017
