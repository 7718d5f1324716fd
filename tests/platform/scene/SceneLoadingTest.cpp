// Scenes and templates from their descriptions: fields, references, loads and refusals.
#include "platform/render/Camera.hpp"
#include "platform/scene/SceneOverrides.hpp"
#include "support/Linked.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace hh::test {
namespace {

// Holds the "assets" folder the test worlds run on and, beside it, the "broken" folder, whose
// files are loaded by path.
const std::filesystem::path kData = HILLHAUL_TEST_DATA_DIR;

// The world is a member with an initializer, so it is built before the constructor's body runs.
// Clearing the journal there also drops whatever the building noted, and each test starts with an
// empty journal although the journal is static.
struct SceneLoading : ::testing::Test {
    SceneLoading() { Recorder::journal.clear(); }
    TestWorld world{testRegistry(), kData / "assets"};
};

TEST_F(SceneLoading, BuildsObjectsHierarchyAndFields) {
    ASSERT_TRUE(world.engine().loadSceneNow("First").ok());
    Scene& s = world.scene();
    EXPECT_EQ(world.engine().activeSceneName(), "First");
    Ref<SceneObject> alpha = s.findWithTag("Player");
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->name(), "Alpha");
    EXPECT_EQ(alpha->layer(), 8);
    Ref<SceneObject> beta = s.find("Beta");
    ASSERT_TRUE(beta);
    EXPECT_EQ(beta->parent(), alpha.get());
    EXPECT_FALSE(s.find("Hidden")) << "inactive objects are not found";
    EXPECT_NEAR(beta->transform().eulerAngles().y, 90, 1e-3);
    Ref<Camera> cam = Camera::main(s);
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->farClip, 500);
    EXPECT_EQ(alpha->componentsInChildren<Recorder>().size(), 2u);
    // Creation calls for the active objects only, in file order.
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"alpha:create", "alpha:enabled",
                                                           "beta:create", "beta:enabled"}));
}

// The text puts one value of each kind into a single component. A reference is written as an
// object's id even where the field wants a component, and an enum is written by the name of its
// value.
TEST_F(SceneLoading, EveryFieldKindReadsFromText) {
    world.load(R"({"objects": [
        {"id": "w1", "name": "Wheel1"}, {"id": "w2", "name": "Wheel2"},
        {"id": "x", "components": [{"type": "Recorder"}, {"type": "Linked", "fields": {
            "partner": {"object": "w2"}, "partnerRecorder": {"object": "x"},
            "sound": "sounds/horn.wav", "gears": [3.5, 2, 1.2], "wheels": [{"object": "w1"}, null],
            "mode": "Tilt", "paint": "#FF8000", "offset": [1, 2, 3], "turn": [0, 0, 90], "flag": true}}]}]})");
    Ref<Linked> l = world.scene().findComponent<Linked>();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->partner->name(), "Wheel2");
    // The id "x" is the component's own object. The loader turns it into the Recorder found there,
    // so a reference to a component needs no type in the text.
    EXPECT_EQ(l->partnerRecorder.get(), l->object().component<Recorder>().get());
    EXPECT_EQ(l->sound.path, "sounds/horn.wav");
    EXPECT_EQ(l->gears.items(), (std::vector<float>{3.5f, 2, 1.2f}));
    // A null in a list of references keeps its place: the list has two items and the second is
    // empty.
    ASSERT_EQ(l->wheels.size(), 2);
    EXPECT_EQ(l->wheels[0]->name(), "Wheel1");
    EXPECT_FALSE(l->wheels[1]);
    EXPECT_EQ(l->mode, Linked::Mode::Tilt);
    // The hex pair 80 is 128, which gives 128/255 for green. The text has no alpha pair, and alpha
    // comes out as 1.
    EXPECT_EQ(l->paint, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(l->offset, (Vector3{1, 2, 3}));
    // The three numbers are Euler angles in degrees, turned into a rotation on loading, so they
    // are read back with a tolerance.
    EXPECT_NEAR(l->turn.eulerAngles().z, 90, 1e-3);
    EXPECT_TRUE(l->flag);
    EXPECT_TRUE(l->createdWithPartner) << "fields are set before the creation call";
}

// A queued load replaces the scene at the start of the next frame, while the time scale and the
// stored preferences belong to the engine's side and stay.
TEST_F(SceneLoading, LoadReplacesEverythingAtTheNextFrameAndKeepsScaleAndStore) {
    ASSERT_TRUE(world.engine().loadSceneNow("First").ok());
    world.engine().setTimeScale(0.4343f);
    EXPECT_TRUE(world.prefs().writeInt("Coins", 99));
    world.step(1);
    world.engine().loadScene(1); // "Second" by build index
    EXPECT_EQ(world.engine().activeSceneName(), "First") << "a load waits for the next frame";
    // Drops the notes of the first scene's creation and frame, so the journal starts with the
    // change of scene.
    Recorder::journal.clear();
    world.step(1);
    EXPECT_EQ(world.engine().activeSceneName(), "Second");
    EXPECT_FALSE(world.scene().find("Alpha"));
    EXPECT_TRUE(world.scene().find("Gamma"));
    EXPECT_FLOAT_EQ(world.engine().time().timeScale, 0.4343f);
    EXPECT_EQ(world.prefs().readInt("Coins"), 99);
    // The hidden recorder was never created, so it gets no destroyed call either.
    std::vector<std::string> expected = {"alpha:disabled", "beta:disabled", "alpha:destroyed",
                                         "beta:destroyed", "gamma:create",  "gamma:enabled",
                                         "gamma:start"};
    // The first seven entries cover the change: two disabled, two destroyed, then the three calls
    // of gamma. The disabled calls all come before the first destroyed call, and the old scene is
    // gone before the new one is created. Frame calls noted after gamma's start are left out of
    // the comparison.
    std::vector<std::string> seen(Recorder::journal.begin(), Recorder::journal.begin() + 7);
    EXPECT_EQ(seen, expected);
}

// Outside a frame loadSceneNow swaps the scene before it returns. From a component's call that
// would destroy the caller in the middle of its own function, so the swap is put off.
TEST_F(SceneLoading, AnImmediateLoadFromAComponentCallWaitsForTheNextFrame) {
    struct Leaver : Component {
        // Starts as a failure, so the check below cannot pass if the frame call did not run.
        Status result = Status::failure("not called");
        void onFrame() override {
            result = engine().loadSceneNow("Second");
            object().setName("still here"); // its own scene must outlive the call
        }
    };
    Leaver& l = world.scene().createObject("leaver").addComponent<Leaver>();
    world.step(1);
    // Success here means that the load was accepted; the old scene is still the active one. The
    // result must be read before the second step, which destroys the component that l refers to.
    EXPECT_TRUE(l.result.ok());
    EXPECT_TRUE(world.scene().find("still here"));
    world.step(1);
    EXPECT_EQ(world.engine().activeSceneName(), "Second");
}

// The creation calls have run by the time instantiate returns, the parent's before the child's,
// with fields and references already in place.
TEST_F(SceneLoading, TemplateCopyIsCreatedInsideInstantiate) {
    world.load(R"({"objects": []})");
    Ref<SceneObject> crate =
        world.engine().instantiate("Crate", {5, 0, 2}, Quaternion::euler(0, 90, 0));
    ASSERT_TRUE(crate);
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"crate:create", "crate:enabled",
                                                           "lid:create", "lid:enabled"}));
    EXPECT_EQ(crate->transform().position(), (Vector3{5, 0, 2}));
    Ref<SceneObject> lid = crate->findChild("Lid");
    ASSERT_TRUE(lid);
    // The crate stands at height 0 and is turned about the y axis, which leaves heights alone, so
    // the lid's world height stays 1 apart from rounding.
    EXPECT_NEAR(lid->transform().position().y, 1, 1e-5);
    Ref<Linked> link = crate->component<Linked>();
    EXPECT_EQ(link->partner.get(), lid.get()) << "references resolve inside the copy";
    // A second copy must get a lid of its own. If ids were resolved across the whole scene, two
    // copies from one template would clash.
    Ref<SceneObject> second = world.engine().instantiate("Crate", {}, {});
    EXPECT_NE(second->findChild("Lid").get(), lid.get());
    // One tagged object for each of the two copies; the scene was empty before them.
    EXPECT_EQ(world.scene().findAllWithTag("Item").size(), 2u);
}

TEST_F(SceneLoading, UnknownNamesAreRefusedAndNothingLeavesTheFolder) {
    LogCapture log;
    ASSERT_TRUE(world.engine().loadSceneNow("First").ok());
    // Besides a name that does not exist, the list has a relative and an absolute path out of the
    // folder, an empty name, a file in the folder that is no scene, and a name that wrongly
    // carries its extension.
    for (const char* name :
         {"Missing", "../scenes/First", "/etc/passwd", "", "build", "First.json"}) {
        Status s = world.engine().loadSceneNow(name);
        EXPECT_FALSE(s.ok()) << name;
        // This form returns nothing, so its refusal goes to the log, where the one above reports
        // through its status.
        world.engine().loadScene(name);
    }
    world.engine().loadScene(7);
    EXPECT_FALSE(world.engine().instantiate("../scenes/First", {}, {}));
    // A load waits for the next frame, so a name that had been queued by mistake would show after
    // this step.
    world.step(1);
    EXPECT_EQ(world.engine().activeSceneName(), "First");
    // Six names were tried through both calls, and six lines rather than twelve show that
    // loadSceneNow does not log its refusal.
    EXPECT_EQ(log.count("No scene named"), 6);
    EXPECT_EQ(log.count("No scene at build index 7"), 1);
    EXPECT_EQ(log.count("No template named"), 1);
}

TEST_F(SceneLoading, DeepOrHugeTextIsRefusedWithAShortMessage) {
    ASSERT_TRUE(world.engine().loadSceneNow("First").ok());
    // The brackets are balanced, so the depth is the one thing wrong with them. Parsing this by
    // plain recursion could exhaust the stack.
    const std::string deep =
        R"({"objects": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}";
    Status s = world.engine().loadSceneTextNow(deep, "Deep");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("nested deeper than 64 levels"), std::string::npos) << s.error();

    // A wrong value is quoted by its start only, however large it is.
    const std::string wide =
        R"({"objects": [{"id": "a", "components": [{"type": "Recorder", "fields": {"label": [")" +
        std::string(1 << 20, 'x') + R"(", )" + std::string(50, '[') + std::string(50, ']') +
        "]}}]}]}";
    s = world.engine().loadSceneTextNow(wide, "Wide");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("field 'label': expected a string, got [\"xxx"), std::string::npos)
        << s.error().substr(0, 200);
    // The value is over a million characters long, so this bound fails if the message quotes it
    // whole.
    EXPECT_LT(s.error().size(), 200u);
    // Keys come from the text too, so an unknown one must be shortened in the message just like a
    // value.
    const std::string longKey =
        R"({"objects": [{"id": "a", ")" + std::string(1 << 20, 'k') + R"(": 1}]})";
    s = world.engine().loadSceneTextNow(longKey, "LongKey");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("unknown key 'kkk"), std::string::npos) << s.error().substr(0, 200);
    EXPECT_LT(s.error().size(), 200u);
    EXPECT_EQ(world.engine().activeSceneName(), "First");
}

// A device's overrides stand in for a field wherever a component of the type is built, set
// in the description or not, and a wrong override is refused like a wrong field.
TEST_F(SceneLoading, OverridesStandInForAFieldOfEveryComponentOfTheirType) {
    SceneOverrides overrides;
    overrides.set("Camera", "farClip", 123);
    // The engine must see later changes to this object: the test sets a second override further
    // down without providing it again.
    world.engine().context().services().provide<SceneOverrides>(overrides);
    world.load(R"({"objects": [
        {"id": "a", "components": [{"type": "Camera", "fields": {"farClip": 500, "isMain": true}}]},
        {"id": "b", "components": [{"type": "Camera"}]}]})");
    auto cams = world.scene().findComponents<Camera>();
    ASSERT_EQ(cams.size(), 2u);
    for (const Ref<Camera>& cam : cams)
        EXPECT_EQ(cam->farClip, 123);
    // The cameras come in file order, so the first is "a", the one that sets isMain.
    EXPECT_TRUE(cams[0]->isMain) << "fields it does not cover are the description's";

    // Replaces the number set before with a string, which the field cannot take.
    overrides.set("Camera", "farClip", "far");
    // This camera sets no fields, so the refusal can come only from the override.
    Status s = world.engine().loadSceneTextNow(
        R"({"objects": [{"id": "c", "components": [{"type": "Camera"}]}]})", "Wrong");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("field 'farClip'"), std::string::npos) << s.error();
}

TEST(FieldDeclarations, AFieldDeclaredTwiceFailsTheLoadNamingTypeAndField) {
    struct Twice : Component {
        float a = 0, b = 0;
        // This form of field takes the name as text, which makes it possible to give two different
        // members the same name.
        void describeFields(Fields& f) override { f.field("speed", a).field("speed", b); }
    };
    ComponentRegistry registry = testRegistry();
    registry.add<Twice>("Twice");
    TestWorld world{std::move(registry), kData / "assets"};
    Status s = world.engine().loadSceneTextNow(
        R"({"objects": [{"id": "a", "components": [{"type": "Twice"}]}]})", "Twice");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("object 'a', component Twice: declares the field 'speed' twice"),
              std::string::npos)
        << s.error();
}

// Both ends of a range belong to it, and for a list the range applies to the elements, not to the
// length.
TEST(FieldDeclarations, DeclaredRangesAreEnforcedOnNumbersAndListElements) {
    struct Ranged : Component {
        float share = 0.5f;
        List<float> gears;
        void describeFields(Fields& f) override {
            f.field<&Ranged::share>(*this, {0, 1}).field<&Ranged::gears>(*this, {0, 10});
        }
    };
    ComponentRegistry registry = testRegistry();
    registry.add<Ranged>("Ranged");
    TestWorld world{std::move(registry), kData / "assets"};
    struct Case {
        const char* fields;
        const char* refusal; ///< empty: accepted
    };
    // The first case sits on the ends: 1 for the share, 0 and 10 for the gears. The value -1e-9 is
    // refused, so there is no tolerance below the lower end. For a list the message names the
    // element, as in 'gears[1]'.
    for (const Case& c : {Case{R"({"share": 1, "gears": [0, 10]})", ""},
                          Case{R"({"share": 1.5})", "field 'share': 1.5 is out of range (0 to 1)"},
                          Case{R"({"share": -1e-9})", "field 'share': -1e-09 is out of range"},
                          Case{R"({"gears": [1, 11]})", "field 'gears[1]': 11 is out of range"}}) {
        Status s = world.engine().loadSceneTextNow(
            std::string(
                R"({"objects": [{"id": "a", "components": [{"type": "Ranged", "fields": )") +
                c.fields + "}]}]}",
            "Ranged");
        if (*c.refusal == 0) {
            EXPECT_TRUE(s.ok()) << c.fields << ": " << s.error();
        } else {
            ASSERT_FALSE(s.ok()) << c.fields;
            EXPECT_NE(s.error().find(c.refusal), std::string::npos) << s.error();
        }
    }
}

// A clamped range changes the value and lets the load succeed, where a plain range refuses the
// scene.
TEST(FieldDeclarations, ClampedRangesTakeTheNearerEndAndLogOneLineNamingTheField) {
    struct Clamped : Component {
        float gain = 1;
        int steps = 4;
        Vector3 reach;
        void describeFields(Fields& f) override {
            f.field<&Clamped::gain>(*this, FieldRange::clamped(0, 2))
                .field<&Clamped::steps>(*this, FieldRange::clamped(1, 8))
                .field<&Clamped::reach>(*this, FieldRange::clamped(-5, 5));
        }
    };
    ComponentRegistry registry = testRegistry();
    registry.add<Clamped>("Clamped");
    TestWorld world{std::move(registry), kData / "assets"};
    LogCapture log;
    // The gain of 3e38 is huge but still fits a float, whose largest value is about 3.4e38. It
    // therefore reaches the range check instead of being refused as out of range for a float.
    ASSERT_TRUE(world.engine()
                    .loadSceneTextNow(R"({"objects": [{"id": "a", "name": "A", "components": [
                        {"type": "Clamped", "fields": {"gain": 3e38, "steps": -7,
                                                       "reach": [0, -9, 5]}}]}]})",
                                      "Clamped")
                    .ok());
    world.step();
    Clamped& c = *world.scene().find("A")->component<Clamped>();
    EXPECT_EQ(c.gain, 2);
    EXPECT_EQ(c.steps, 1);
    // A vector is clamped component by component: the -9 becomes -5 while the 0 and the 5 beside
    // it stay.
    EXPECT_EQ(c.reach.y, -5);
    EXPECT_EQ(c.reach.z, 5) << "a value at an end is taken as it is";
    // One line each for gain, steps and the y of reach. The 5 on the upper end of its range adds
    // none.
    EXPECT_EQ(log.count("out of range"), 3) << log.text();
    EXPECT_EQ(log.count("Clamped: object 'a', component Clamped: field 'gain': 3e+38 is out of "
                        "range (0 to 2); it is taken as 2"),
              1)
        << log.text();
    EXPECT_EQ(log.count("field 'steps': -7 is out of range (1 to 8); it is taken as 1"), 1);
    // For a vector the line gives the field and the value, not which of the three components it
    // was.
    EXPECT_EQ(log.count("field 'reach': -9 is out of range (-5 to 5); it is taken as -5"), 1);
}

// A file in the "broken" folder and a part of the message its refusal must contain.
struct BrokenCase {
    const char* file;
    const char* message; ///< what the refusal must say, after the file's name
};

// Makes GoogleTest show the file name when it prints a case. It has to stay in the namespace of
// BrokenCase to be found.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.file;
}

class BrokenScene : public ::testing::TestWithParam<BrokenCase> {};

// The good scene is loaded first, so the test can tell a refusal that leaves it untouched from one
// that tears it down before the new scene is known to be sound.
TEST_P(BrokenScene, IsRefusedWithAMessageAndTheCurrentSceneRuns) {
    TestWorld world{testRegistry(), kData / "assets"};
    ASSERT_TRUE(world.engine().loadSceneNow("First").ok());
    Status s = world.engine().loadSceneFileNow(kData / "broken" / GetParam().file);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find(GetParam().file), std::string::npos) << s.error();
    EXPECT_NE(s.error().find(GetParam().message), std::string::npos) << s.error();
    EXPECT_EQ(world.engine().activeSceneName(), "First");
    // Running on shows that the old scene still works, and that the refused one was not left
    // queued for the next frame.
    world.step(2);
    EXPECT_TRUE(world.scene().find("Alpha"));
}

// The overflow files fail at different stages. 1e999 is beyond a double and stops the parser.
// 1e+39 is a valid double but beyond a float, so the field refuses it, as it does 1e+300 for an
// integer. 3000000000 is over the 32-bit limit of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenScene,
    ::testing::Values(
        BrokenCase{"syntax.json", "syntax error at line 3"},
        BrokenCase{"empty.json", "syntax error at line 1"},
        BrokenCase{"not-an-object.json", "expected an object"},
        BrokenCase{"unknown-component.json",
                   "object 'truck': unknown component type 'Turbocharger'"},
        BrokenCase{"unknown-field.json",
                   "object 'menu', component MainUtility: unknown field 'startingScor'"},
        BrokenCase{"wrong-kind.json",
                   "field 'startingScore': expected a whole number, got \"lots\""},
        BrokenCase{"int-out-of-range.json", "field 'xResolution': 3000000000 is out of range"},
        BrokenCase{"missing-id.json", "object 'a': parent refers to a missing id 'nowhere'"},
        BrokenCase{"missing-ref.json", "field 'partner': reference to a missing id 'ghost'"},
        BrokenCase{"ref-wrong-component.json",
                   "field 'partnerRecorder': object 'a' has no Recorder component"},
        BrokenCase{"duplicate-id.json", "object 'a': the id is used twice"},
        BrokenCase{"bad-layer.json", "'layer' must be a whole number from 0 to 31"},
        BrokenCase{"parent-loop.json", "its parents form a loop"},
        BrokenCase{"asset-escape.json", "leaves the assets folder"},
        BrokenCase{"no-such-file.json", "cannot be read"},
        BrokenCase{"number-overflow.json", "number overflow parsing '1e999'"},
        BrokenCase{"float-overflow.json", "field 'position': 1e+39 is out of range for a float"},
        BrokenCase{"layer-wrap.json", "'layer' must be a whole number from 0 to 31"},
        BrokenCase{"duplicate-key.json", "the key 'startingScore' appears twice"},
        BrokenCase{"huge-float-int.json",
                   "field 'xResolution': 1e+300 is out of range for a 32-bit integer"},
        BrokenCase{"terrain-resolution.json",
                   "component TerrainCollider: field 'resolution': 5000 is out of range (2 to "
                   "4097)"},
        BrokenCase{"long-list.json", "field 'gears': a list of 5000 items; at most 4096"}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in a case name and wants the names to
        // be unique. The name is cut at the first dot and loses its hyphens:
        // "int-out-of-range.json" becomes "intoutofrange". Two files that differ only in hyphens
        // would clash.
        std::string n = info.param.file;
        n = n.substr(0, n.find('.'));
        std::erase(n, '-');
        return n;
    });

} // namespace
} // namespace hh::test
