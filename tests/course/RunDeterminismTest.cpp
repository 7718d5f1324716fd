// The same inputs give the same run: the autopilot drives a level while every key it holds is
// written down frame by frame; a fresh engine then gets exactly those keys (and the same tap
// on the objective panel's close button when it shows) and must finish at the same time, in
// the same frame, with the truck in the same pose, to the bit.
#include "app/AutoDriver.hpp"
#include "level/ItemManager.hpp"
#include "level/ShowObjective.hpp"
#include "platform/input/Keyboard.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

namespace hh::test {
namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
using KeyLog = std::vector<std::bitset<kKeys>>;

/// What a player would do with the objective panel: close it as soon as it shows.
void tapObjectiveClose(Engine& engine) {
    if (auto objective = engine.scene().findComponent<ShowObjective>())
        if (objective->objectivePanal && objective->objectivePanal->activeSelf())
            objective->closeButton();
}

/// The autopilot, with every key it holds written down each frame.
class RecordedDriver : public InputBackend {
public:
    explicit RecordedDriver(KeyLog& log) : log_(log) {}
    AutoDriver driver;
    void poll(InputDevices devices, std::uint64_t frame) override {
        driver.poll(devices, frame);
        std::bitset<kKeys> held;
        for (std::size_t k = 0; k < kKeys; ++k)
            held[k] = devices.keyboard.held(static_cast<Key>(k));
        log_.push_back(held);
    }

private:
    KeyLog& log_;
};

/// The keys written down, played back one frame at a time.
class PlayedKeys : public InputBackend {
public:
    explicit PlayedKeys(const KeyLog& log) : log_(log) {}
    Engine* engine = nullptr;
    void poll(InputDevices devices, std::uint64_t) override {
        devices.keyboard.releaseAll();
        if (next_ < log_.size()) {
            for (std::size_t k = 0; k < kKeys; ++k)
                if (log_[next_][k]) devices.keyboard.setDown(static_cast<Key>(k), true);
            ++next_;
        }
        // The autopilot taps the panel's button in its own poll; the same tap, at the same
        // point of the frame.
        if (engine) tapObjectiveClose(*engine);
    }

private:
    const KeyLog& log_;
    std::size_t next_ = 0;
};

struct RunEnd {
    LevelOutcome outcome = LevelOutcome::None;
    float time = 0;
    std::uint64_t frame = 0;
    Vector3 position;
    Quaternion rotation;
};

/// Runs frames until the level has had an outcome for 60 frames (or ten minutes pass).
RunEnd runToTheEnd(TestWorld& world, int frames) {
    RunEnd end;
    int after = 0;
    for (int i = 0; i < frames && after < 60; ++i) {
        world.step();
        auto run = world.scene().findComponent<ItemManager>();
        if (!run || run->outcome() == LevelOutcome::None) continue;
        if (end.outcome == LevelOutcome::None) {
            end.outcome = run->outcome();
            end.time = run->outcomeTime();
            end.frame = world.engine().time().frame;
        }
        ++after;
    }
    if (auto truck = world.scene().findWithTag("Player")) {
        end.position = truck->transform().position();
        end.rotation = truck->transform().rotation();
    }
    return end;
}

TEST(RunDeterminism, TheSameKeysGiveTheSameFinishFrameAndPose) {
    for (const char* level : {"Level1", "Level5", "Level9"}) {
        SCOPED_TRACE(level);
        KeyLog keys;
        auto recorded = std::make_unique<RecordedDriver>(keys);
        RecordedDriver& driver = *recorded;
        TestWorld first(registerAllComponents(), HILLHAUL_ASSETS_DIR, std::move(recorded));
        driver.driver.attach(first.engine());
        ASSERT_TRUE(first.engine().loadSceneNow(level).ok());
        const RunEnd driven = runToTheEnd(first, 60 * 600);
        ASSERT_EQ(driven.outcome, LevelOutcome::Finished);

        auto played = std::make_unique<PlayedKeys>(keys);
        PlayedKeys& player = *played;
        TestWorld second(registerAllComponents(), HILLHAUL_ASSETS_DIR, std::move(played));
        player.engine = &second.engine();
        ASSERT_TRUE(second.engine().loadSceneNow(level).ok());
        const RunEnd replayed = runToTheEnd(second, 60 * 600);

        EXPECT_EQ(replayed.outcome, driven.outcome);
        EXPECT_EQ(replayed.time, driven.time);
        EXPECT_EQ(replayed.frame, driven.frame);
        EXPECT_EQ(replayed.position.x, driven.position.x);
        EXPECT_EQ(replayed.position.y, driven.position.y);
        EXPECT_EQ(replayed.position.z, driven.position.z);
        EXPECT_EQ(replayed.rotation.x, driven.rotation.x);
        EXPECT_EQ(replayed.rotation.y, driven.rotation.y);
        EXPECT_EQ(replayed.rotation.z, driven.rotation.z);
        EXPECT_EQ(replayed.rotation.w, driven.rotation.w);
    }
}

} // namespace
} // namespace hh::test
