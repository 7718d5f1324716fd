// The horn and the air-brake hiss that follows it on one source.
#include "vehicle/VehicleHorn.hpp"
#include "platform/audio/AudioSource.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

// The source does not play on waking, so its count of starts begins at 0 and the plays column
// counts only what the calls cause.
constexpr const char* kTruck = R"({"objects": [
    {"id": "truck", "name": "Truck", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": false}},
        {"type": "VehicleHorn", "fields": {"hornSource": {"object": "truck"},
            "horn": "sounds/horn.ogg", "airBrake": "sounds/air_brake.ogg"}}]}]})";

// One source serves both sounds, so what a press does depends on whether the source is busy, while
// a release always takes it over and starts the hiss anew.
TEST(VehicleHorn, TheHissCutsTheHornOffAndThePressWaitsForTheHissToEnd) {
    TestWorld world;
    world.load(kTruck);
    Ref<VehicleHorn> horn = world.scene().findComponent<VehicleHorn>();
    Ref<AudioSource> source = horn->hornSource;
    struct Step {
        const char* what;
        void (VehicleHorn::*call)();
        const char* clip; ///< the source's clip afterwards
        int plays;        ///< starts of the source so far
    };
    // The steps share one horn and run in order; each relies on the clip left sounding by the one
    // before.
    const Step steps[] = {
        {"pressed while silent: the horn", &VehicleHorn::HornOn, "sounds/horn.ogg", 1},
        {"pressed again while it sounds: nothing", &VehicleHorn::HornOn, "sounds/horn.ogg", 1},
        {"released: the hiss from its start", &VehicleHorn::HornOff, "sounds/air_brake.ogg", 2},
        {"pressed during the hiss: nothing", &VehicleHorn::HornOn, "sounds/air_brake.ogg", 2},
        {"released again: the hiss anew", &VehicleHorn::HornOff, "sounds/air_brake.ogg", 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        (horn.get()->*s.call)();
        world.step();
        EXPECT_EQ(source->clip.path, s.clip);
        EXPECT_EQ(source->playCount(), s.plays);
        EXPECT_TRUE(source->isPlaying());
    }
    // Stopping by hand frees the source without waiting out the clip. The same press that did
    // nothing during the hiss now brings the horn back as the fourth start, at once and without a
    // frame in between.
    source->stop(); // the hiss has ended
    horn->HornOn();
    EXPECT_EQ(source->clip.path, "sounds/horn.ogg");
    EXPECT_EQ(source->playCount(), 4);
}

} // namespace
} // namespace hh::test
