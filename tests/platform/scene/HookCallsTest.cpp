// Which calls a component gets: only the frame hooks its class overrides, in creation order,
// and a frame that stays sound while its calls add, disable and destroy components.
#include "platform/scene/CallLists.hpp"
#include "platform/scene/ComponentHooks.hpp"
#include "support/Recorder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace hh::test {
namespace {

using Journal = std::vector<std::string>;

/// Overrides no call: plain state that others read.
struct Plain : Component {
    int value = 0;
};
/// Takes its start call and nothing of the frame.
struct StartOnly : Component {
    // A start call is not part of the hook set, so this class is expected to have an empty one.
    void onStart() override {}
};
struct PhysicsOnly : Component {
    void onPhysicsStep() override {}
};
struct AfterOnly : Component {
    void onAfterFrame() override {}
};
/// Takes the recorder's hooks through it.
struct FromRecorder : Recorder {};
/// Overrides its frame hook out of reach (privately).
class Hidden : public Component {
    // A virtual call made through the base class still reaches a private override, so the hook has
    // to be detected despite the access level.
    void onFrame() override {}
};

/// Notes its frame calls; in the first after `act` is set, does it once.
struct FrameNoter : Component {
    // Lets the registry add this class without a name argument; Plain has no such constant and is
    // added with its name spelled out.
    static constexpr std::string_view kType = "FrameNoter";
    std::string label = "f";
    std::function<void()> act;
    void onFrame() override {
        // The entry is written before the action runs, so in the journal it precedes anything the
        // action causes.
        Recorder::journal.push_back(label + ":frame");
        // The action is taken out of the member before it is called. It therefore can't run again
        // in a later frame, and it could set a new one for the next frame without having it
        // erased.
        if (auto once = std::exchange(act, nullptr)) once();
    }
};

TEST(Hooks, AClassTakesTheFrameHooksItOverrides) {
    // A default-made set is empty. Since it is const here, with() must return a new set, which
    // lets the cases below all build on the same one.
    const HookSet none, all = HookSet::all();
    struct Case {
        const char* what;
        HookSet taken, expected;
    };
    for (Case c : {
             Case{"overrides nothing", hooksOf<Plain>(), none},
             Case{"only its start", hooksOf<StartOnly>(), none},
             Case{"only physics steps", hooksOf<PhysicsOnly>(), none.with(Hook::PhysicsStep)},
             Case{"only frames", hooksOf<FrameNoter>(), none.with(Hook::Frame)},
             Case{"only after frames", hooksOf<AfterOnly>(), none.with(Hook::AfterFrame)},
             Case{"every hook", hooksOf<Recorder>(), all},
             Case{"through a base that overrides", hooksOf<FromRecorder>(), all},
             Case{"a private override", hooksOf<Hidden>(), none.with(Hook::Frame)},
         }) {
        EXPECT_EQ(c.taken, c.expected) << c.what;
    }
}

TEST(Hooks, TheRegistryAndAddComponentDecideAlikeAndAHandMadeOneTakesEverything) {
    ComponentRegistry registry = registerAllComponents();
    registry.add<FrameNoter>();
    registry.add<Plain>("Plain");
    // Hooks are decided per class when the registry makes an instance, before it belongs to any
    // object.
    EXPECT_EQ(registry.make("FrameNoter")->hooks(), HookSet{}.with(Hook::Frame));
    EXPECT_TRUE(registry.make("Plain")->hooks().empty());

    // The registry is moved into the world, so its own checks have to come first.
    TestWorld world(std::move(registry));
    SceneObject& o = world.scene().createObject("o");
    EXPECT_EQ(o.addComponent<FrameNoter>().hooks(), HookSet{}.with(Hook::Frame));
    // The object arrives already made, so the call can't narrow its hooks to those Plain
    // overrides.
    EXPECT_EQ(o.attach(std::make_shared<Plain>(), "Plain").hooks(), HookSet::all())
        << "made without its class known, it takes every call, to be safe";
}

struct Calls : ::testing::Test {
    // The journal is static and shared between tests. The world member is built before this body
    // runs, so entries from its construction would be cleared as well.
    Calls() { Recorder::journal.clear(); }
    TestWorld world;
    Scene& scene() { return world.scene(); }
    // The label names the object first and is moved into the component afterwards; swapping the
    // two would name the object with a moved-from string.
    FrameNoter& noter(std::string label) {
        auto& n = scene().createObject(label).addComponent<FrameNoter>();
        n.label = std::move(label);
        return n;
    }
};

TEST_F(Calls, OnlyTheOverriddenHooksAreCalled) {
    for (int i = 0; i < 3; ++i)
        scene().createObject("plain").addComponent<Plain>();
    noter("f");
    scene().createObject("r").addComponent<Recorder>();
    world.engine().runFrame(0.045f); // two physics steps
    EXPECT_EQ(Recorder::journal, (Journal{"r:create", "r:enabled", "r:start", "r:physics",
                                          "r:physics", "f:frame", "r:frame", "r:after"}));
    const CallLists& calls = scene().calls();
    // The three Plain components are in none of these lists. Frame counts two, the noter and the
    // recorder, while the other two hooks count the recorder alone.
    EXPECT_EQ(calls.count(Hook::PhysicsStep), 1u);
    EXPECT_EQ(calls.count(Hook::Frame), 2u);
    EXPECT_EQ(calls.count(Hook::AfterFrame), 1u);
    EXPECT_EQ(calls.waitingForStart(), 0u);
}

TEST_F(Calls, EnabledAgainAComponentKeepsItsPlaceInCreationOrder) {
    FrameNoter& a = noter("a");
    noter("b");
    noter("c");
    world.step();
    // The second step logs only b and c. In the third, "a" is first again, which would not hold if
    // enabling simply appended it to the end of the list.
    a.setEnabled(false);
    world.step();
    a.setEnabled(true);
    world.step();
    EXPECT_EQ(Recorder::journal, (Journal{"a:frame", "b:frame", "c:frame", "b:frame", "c:frame",
                                          "a:frame", "b:frame", "c:frame"}));
}

TEST_F(Calls, ADisabledComponentWaitsForItsStartUntilEnabled) {
    struct LateStarter : Recorder {};
    SceneObject& o = scene().createObject("o");
    auto& r = o.addComponent<LateStarter>();
    // Disabled before any frame has run, so its start is still owed when it is enabled again.
    r.setEnabled(false);
    world.step(2);
    EXPECT_EQ(scene().calls().waitingForStart(), 0u) << "only live components wait for a start";
    r.setEnabled(true);
    world.step();
    EXPECT_EQ(Recorder::journal, (Journal{"r:create", "r:enabled", "r:disabled", "r:enabled",
                                          "r:start", "r:physics", "r:frame", "r:after"}));
}

TEST_F(Calls, FrameCallsThatAddDisableAndDestroyComponents) {
    FrameNoter& early = noter("early");
    FrameNoter& actor = noter("actor");
    FrameNoter& doomed = noter("doomed");
    FrameNoter& paused = noter("paused");
    noter("last");
    // One full frame first, so that all five are in the frame list before the action changes it.
    world.step();
    Recorder::journal.clear();

    // Runs inside the actor's frame call: "early" has had its turn by then, while "doomed",
    // "paused" and "last" are still to come.
    actor.act = [&] {
        early.setEnabled(false);
        early.setEnabled(true); // already called this frame: not called again
        scene().destroy(doomed);
        paused.setEnabled(false);
        // Enough new ones that every list they join must grow.
        for (int i = 0; i < 100; ++i)
            noter("new" + std::to_string(i));
        // Made and destroyed within one call, it never receives a frame call and is absent from
        // the count at the end.
        scene().destroy(scene().createObject("gone").addComponent<FrameNoter>());
    };
    // The hundred new components are in the scene after this frame but get their first frame call
    // only in the next.
    world.step();
    // The destroyed one is still called in the frame that marked it; the disabled one not.
    EXPECT_EQ(Recorder::journal,
              (Journal{"early:frame", "actor:frame", "doomed:frame", "last:frame"}));

    Recorder::journal.clear();
    paused.setEnabled(true);
    world.step();
    // The paused component returns to its place between "actor" and "last", and the new ones
    // follow in the order they were made.
    Journal expected{"early:frame", "actor:frame", "paused:frame", "last:frame"};
    for (int i = 0; i < 100; ++i)
        expected.push_back("new" + std::to_string(i) + ":frame");
    EXPECT_EQ(Recorder::journal, expected);
    // Four of the first five remain, plus the hundred new ones: 104. "doomed" and "gone" have left
    // the list.
    EXPECT_EQ(scene().calls().count(Hook::Frame), 104u);
}

TEST_F(Calls, ComponentsMadeOrStoppedDuringStartCalls) {
    // The new recorder gets its label only after addComponent returns, so its creation entries
    // read "r:" and its start reads "born:".
    struct Maker : Recorder {
        void onStart() override {
            Recorder::onStart();
            scene().createObject("born").addComponent<Recorder>().label = "born";
        }
    };
    // Disabling itself during its start takes effect at once: the journal shows "quitter:disabled"
    // right after its start, and no frame or after-frame call follows.
    struct Quitter : Recorder {
        void onStart() override {
            Recorder::onStart();
            setEnabled(false);
        }
    };
    scene().createObject("maker").addComponent<Maker>().label = "maker";
    auto& quitter = scene().createObject("quitter").addComponent<Quitter>();
    quitter.label = "quitter";
    // Drops the creation entries, which were written under the default label.
    Recorder::journal.clear();
    world.engine().runFrame(0.005f); // no physics step
    // Made during the start calls, it starts in the same pass, before its first frame call.
    EXPECT_EQ(Recorder::journal,
              (Journal{"maker:start", "r:create", "r:enabled", "quitter:start", "quitter:disabled",
                       "born:start", "maker:frame", "born:frame", "maker:after", "born:after"}));

    Recorder::journal.clear();
    // Its place is again that of its creation, between "maker" and "born".
    quitter.setEnabled(true);
    world.engine().runFrame(0.005f);
    EXPECT_EQ(Recorder::journal,
              (Journal{"quitter:enabled", "maker:frame", "quitter:frame", "born:frame",
                       "maker:after", "quitter:after", "born:after"}))
        << "enabled again it takes its calls, without a second start";
}

} // namespace
} // namespace hh::test
