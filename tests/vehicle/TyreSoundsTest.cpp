// The tyres' ground sounds on a real truck: the sound of the surface it rolls on plays and
// the others stay silent; a truck held still falls silent.
#include "vehicle/TyreSounds.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/PhysicsFixture.hpp"
#include "platform/physics/SurfaceMap.hpp"

namespace hh::test {
namespace {

struct TyreSoundsOnGround : PhysicsFixture {
    Ref<SceneObject> truck;
    Ref<TyreSounds> sounds;

    void rollOn(GroundSurface surface) {
        SceneObject& floor = inactiveObject("Floor", {0, -1, 0});
        floor.addComponent<BoxCollider>().size = {2000, 2, 2000};
        floor.addComponent<SurfaceMap>().surface = surface;
        floor.setActive(true);
        sounds = Ref<TyreSounds>(&scene().createObject("TyreSounds").addComponent<TyreSounds>());
        truck = world.engine().instantiate("Hauler", {0, 1.5f, -800}, {});
        ASSERT_TRUE(truck);
        world.simulate(1);
        // Rolling free at 12 m/s: the wheels take up the ground's speed.
        truck->component<RigidBody>()->setVelocity(truck->transform().forward() * 12);
        world.simulate(1);
    }
    float volume(int i) { return sounds->source(i)->volume; }
    bool playing(int i) { return sounds->source(i)->isPlaying(); }
};

TEST_F(TyreSoundsOnGround, TheSurfaceUnderTheWheelsIsHeardAndOnlyIt) {
    struct Case {
        GroundSurface surface;
        int heard; ///< gravel 0, mud 1, water 2; -1: none
    };
    for (Case c : {Case{GroundSurface::gravel, 0}, Case{GroundSurface::mud, 1},
                   Case{GroundSurface::shallowWater, 2}, Case{GroundSurface::grass, -1}}) {
        SCOPED_TRACE(std::string(surfaceName(c.surface)));
        world.load(R"({"objects": []})");
        rollOn(c.surface);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(playing(i), i == c.heard) << "sound " << i;
            if (i == c.heard) {
                EXPECT_GT(volume(i), 0.2f * sounds->volume);
            }
        }
        EXPECT_EQ(sounds->source(0)->clip.path, "sounds/tyre_gravel.wav");
        EXPECT_EQ(sounds->transform().position().z, truck->transform().position().z)
            << "it follows the truck";
    }
}

TEST_F(TyreSoundsOnGround, ATruckHeldStillFallsSilent) {
    rollOn(GroundSurface::gravel);
    ASSERT_TRUE(playing(0));
    truck->component<RigidBody>()->isKinematic = true;
    world.simulate(1);
    EXPECT_FALSE(playing(0));
    EXPECT_FLOAT_EQ(volume(0), 0);
}

} // namespace
} // namespace hh::test
