// The order and number of calls a component receives within frames.
#include "support/Recorder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

using Journal = std::vector<std::string>;

/// The journal without the physics steps, whose number depends on the frame times.
Journal framesOnly() {
    Journal out;
    for (auto& e : Recorder::journal)
        if (e.find(":physics") == std::string::npos) out.push_back(e);
    return out;
}

ComponentRegistry withRecorder() {
    ComponentRegistry r = registerAllComponents();
    r.add<Recorder>();
    return r;
}

/// Notes routine steps in the journal, around the frame calls of its recorder.
class RoutineRecorder : public Recorder {
public:
    void onStart() override {
        note("start");
        startRoutine(run());
    }
    Routine run() {
        note("routine first step");
        co_await nextFrame();
        note("routine after next frame");
        co_await endOfFrame();
        note("routine at end of frame");
    }
};

struct FrameOrder : ::testing::Test {
    FrameOrder() { Recorder::journal.clear(); }
    TestWorld world{withRecorder()};
};

TEST_F(FrameOrder, OneFrameRunsEveryCallInItsPlace) {
    SceneObject& o = world.scene().createObject("A");
    o.addComponent<RoutineRecorder>();
    EXPECT_EQ(Recorder::journal, (Journal{"r:create", "r:enabled"})); // creation at once

    world.engine().runFrame(0.045f); // two physics steps of 0.02 s
    EXPECT_EQ(Recorder::journal,
              (Journal{"r:create", "r:enabled", "r:start", "r:routine first step", "r:physics",
                       "r:physics", "r:frame", "r:after"}));
    Recorder::journal.clear();
    world.engine().runFrame(0.01f); // 0.005 + 0.01 left: no physics step
    EXPECT_EQ(Recorder::journal, (Journal{"r:frame", "r:routine after next frame", "r:after",
                                          "r:routine at end of frame"}));
}

TEST_F(FrameOrder, ObjectMadeDuringAFrameStartsBeforeItsFirstFrameCall) {
    struct Spawner : Component {
        void onFrame() override {
            if (engine().time().frame != 2) return;
            SceneObject& o = scene().createObject("late");
            o.addComponent<Recorder>().label = "late";
            Recorder::journal.push_back("spawned");
        }
    };
    world.scene().createObject("spawner").addComponent<Spawner>();
    world.step(3);
    // The late recorder's creation calls have the label's default; its start comes first in
    // frame 3, before that frame's physics and frame calls.
    EXPECT_EQ(Recorder::journal, (Journal{"r:create", "r:enabled", "spawned", "late:start",
                                          "late:physics", "late:frame", "late:after"}));
}

TEST_F(FrameOrder, InactiveObjectIsCreatedWhenFirstActivatedAndDisabledCallsFollowTheHierarchy) {
    SceneObject& panel = world.scene().createObject("panel");
    panel.setActive(false);
    SceneObject& button = world.scene().createObject("button", &panel);
    button.addComponent<Recorder>();
    world.step(1);
    EXPECT_TRUE(Recorder::journal.empty()) << "an inactive object's component gets no call";

    panel.setActive(true);
    EXPECT_EQ(Recorder::journal, (Journal{"r:create", "r:enabled"}));
    world.step(1);
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_EQ(framesOnly(), (Journal{"r:create", "r:enabled", "r:start", "r:frame", "r:after",
                                     "r:disabled", "r:enabled"}));
}

TEST_F(FrameOrder, DestructionWaitsForTheEndOfTheFrame) {
    SceneObject& parent = world.scene().createObject("parent");
    parent.addComponent<Recorder>().label = "p";
    world.scene().createObject("child", &parent).addComponent<Recorder>().label = "c";
    world.step(1);
    Ref<SceneObject> childRef = parent.findChild("child");
    Recorder::journal.clear();

    struct Killer : Component {
        Ref<SceneObject> target;
        void onFrame() override {
            if (target) target->destroy();
        }
    };
    world.scene().createObject("killer").addComponent<Killer>().target = Ref<SceneObject>(&parent);
    world.step(1);
    // Still called in the frame that marked it, then disabled and destroyed, children too.
    EXPECT_EQ(framesOnly(), (Journal{"p:frame", "c:frame", "p:after", "c:after", "p:disabled",
                                     "c:disabled", "p:destroyed", "c:destroyed"}));
    EXPECT_FALSE(childRef) << "a reference to a destroyed object reads as empty";
    EXPECT_FALSE(world.scene().find("parent"));
}

} // namespace
} // namespace hh::test
