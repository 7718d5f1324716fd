// Operations declared beside the fields, and the scene bindings that name them: what a
// declaration gives, what the loader accepts and what it refuses.
#include "platform/scene/OperationList.hpp"
#include "platform/ui/Button.hpp"
#include "support/Switchboard.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hh::test {
namespace {

using nlohmann::json;

/// A scene with a switchboard on "board", a hidden "panel" and a button "btn" whose
/// `field` is `bindings`.
std::string sceneWith(const json& bindings, const char* control = "Button",
                      const char* field = "onClick") {
    // A braced list whose items are pairs starting with a string becomes a JSON object, and other
    // lists become arrays. An extra or a lost pair of braces therefore changes the shape of the
    // scene without a compile error.
    json doc = {{"objects",
                 {{{"id", "board"}, {"components", {{{"type", "Switchboard"}}}}},
                  {{"id", "panel"}, {"name", "Panel"}, {"active", false}},
                  {{"id", "btn"},
                   {"components", {{{"type", control}, {"fields", {{field, bindings}}}}}}}}}};
    return doc.dump();
}

// Leaves out the "argument" key altogether, which the loader treats differently from a key that is
// present.
json bind(const char* operation) {
    return {{"target", "board"}, {"component", "Switchboard"}, {"operation", operation}};
}
json bind(const char* operation, json argument) {
    json b = bind(operation);
    b["argument"] = std::move(argument);
    return b;
}

// The list is compared in declaration order, so a new operation on the switchboard needs its entry
// at the same place here.
TEST(Operations, AreNamedByTheirMemberFunctionWithTheKindOfTheirArgument) {
    Switchboard board;
    std::vector<std::pair<std::string, ArgumentKind>> got;
    for (const Operation& op : OperationList::of(board))
        got.emplace_back(op.name, op.argument);
    const std::vector<std::pair<std::string, ArgumentKind>> expected = {
        {"Ping", ArgumentKind::None},       {"SetCount", ArgumentKind::Int},
        {"SetLevel", ArgumentKind::Float},  {"SetFlag", ArgumentKind::Bool},
        {"SetLabel", ArgumentKind::String}, {"Rename", ArgumentKind::String},
        {"Hide", ArgumentKind::Object},     {"Show", ArgumentKind::Object},
        {"Fail", ArgumentKind::None},       {"Report", ArgumentKind::None}};
    EXPECT_EQ(got, expected);

    auto setCount = OperationList::find(board, "SetCount");
    ASSERT_TRUE(setCount);
    // The operation found is tied to the board it was looked up on, so the call needs no receiver
    // and changes this board's count.
    setCount->call(OperationArgument(7));
    EXPECT_EQ(board.count, 7);
    // The journal is shared by all switchboards and still holds what SetCount noted.
    Switchboard::journal.clear();
    // Report reads the count left by the call above, hence "Report 7". Reordering the two calls
    // changes the expected text.
    OperationList::find(board, "Report")->call({});
    EXPECT_EQ(Switchboard::journal, std::vector<std::string>{"Report 7"})
        << "a const member function that returns a value is an operation too";
    EXPECT_FALSE(OperationList::find(board, "count")) << "a field is no operation";
}

// The panel is inactive, yet it can be passed as an argument, because arguments name objects by
// id. The journal shows its name, "Panel", where the binding says "panel". The empty string given
// to Rename counts as an argument and leaves a trailing space in "Rename ".
TEST(Operations, ABindingOfEveryKindIsAcceptedAndAClickCallsThemInOrder) {
    TestWorld world(withSwitchboard());
    world.load(
        sceneWith(json::array({bind("Ping"), bind("SetCount", 3), bind("SetLevel", 0.5),
                               bind("SetFlag", true), bind("SetLabel", "MainMenu"),
                               bind("Rename", ""), bind("Show", "panel"), bind("Hide", "panel")})));
    // Cleared after the load, so what remains comes from the click.
    Switchboard::journal.clear();
    Ref<SceneObject> btn = world.scene().find("btn");
    ASSERT_TRUE(btn);
    EXPECT_TRUE(btn->component<Button>()->click());
    EXPECT_EQ(
        Switchboard::journal,
        (std::vector<std::string>{"Ping", "SetCount 3", "SetLevel 0.500000", "SetFlag true",
                                  "SetLabel MainMenu", "Rename ", "Show Panel", "Hide Panel"}));
}

// Declares one member function twice, so both declarations carry the name "Go". Its kType lets the
// registry add it without a name.
struct Twice : Component {
    static constexpr std::string_view kType = "Twice";
    void Go() {}
    void describeFields(Fields& f) override {
        f.operation<&Twice::Go>(*this).operation<&Twice::Go>(*this);
    }
};

// Registration and the building of the world both go through. The refusal comes when a scene uses
// the component, although no binding in that scene names the operation.
TEST(Operations, AComponentDeclaringAnOperationTwiceIsRefused) {
    ComponentRegistry r;
    r.add<Twice>();
    TestWorld world(std::move(r));
    Status s = world.engine().loadSceneTextNow(
        R"({"objects": [{"id": "x", "components": [{"type": "Twice"}]}]})", "T");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("declares the operation 'Go' twice"), std::string::npos) << s.error();
}

// One refused binding and a part of the message it must give. The last two members have defaults,
// so a case names a control and a field only when it is not about a button's onClick.
struct Refusal {
    const char* name;
    json bindings;
    const char* says;
    const char* control = "Button";
    const char* field = "onClick";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// The suite below has no name generator and its cases are numbered; this output tells which case a
// number stands for.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class BindingRefusal : public ::testing::TestWithParam<Refusal> {};

// The message must start with the place and contain the reason somewhere after it. With rfind and
// a start of 0, a match is possible at position 0 only, so this tests for a prefix.
TEST_P(BindingRefusal, NamesTheFileTheObjectAndTheField) {
    const Refusal& r = GetParam();
    TestWorld world(withSwitchboard());
    Status s = world.engine().loadSceneTextNow(sceneWith(r.bindings, r.control, r.field), "Bad");
    ASSERT_FALSE(s.ok());
    // The quote around the field name is left open on purpose: the message may go on with an
    // index, as in field 'onClick[0].argument'.
    const std::string where =
        std::string("scene Bad: object 'btn', component ") + r.control + ": field '" + r.field;
    EXPECT_EQ(s.error().rfind(where, 0), 0u) << s.error();
    EXPECT_NE(s.error().find(r.says), std::string::npos) << s.error();
    EXPECT_EQ(world.engine().activeSceneName(), "") << "the refused scene never runs";
}

// Works on its own copy of the binding, adding the key or replacing the value it has.
json with(json b, const char* key, json value) {
    b[key] = std::move(value);
    return b;
}

// Some cases sit just past a limit. 4294967296 is 2 to the power 32, which would wrap to 0 if it
// were cut to 32 bits. MissingObject puts a good binding first, so the message must say index 1.
// The slider cases differ in their reason: SetLabel has the wrong kind for the float passed, while
// SetLevel has the right kind but is given a fixed argument as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindingRefusal,
    ::testing::Values(
        Refusal{"NotAList", bind("Ping"), "expected a list of bindings"},
        Refusal{"NotABinding", json::array({"Ping"}), "expected a binding"},
        Refusal{"UnknownKey", json::array({with(bind("Ping"), "when", 1)}),
                "unknown key 'when' in a binding"},
        Refusal{"NoOperation", json::array({{{"target", "board"}, {"component", "Switchboard"}}}),
                "a binding needs \"operation\" as a string"},
        Refusal{"TargetNotAString", json::array({with(bind("Ping"), "target", 3)}),
                "a binding needs \"target\" as a string"},
        Refusal{"MissingTarget", json::array({with(bind("Ping"), "target", "nowhere")}),
                "the target is a missing id 'nowhere'"},
        Refusal{"ComponentNotOnTarget", json::array({with(bind("Ping"), "target", "panel")}),
                "object 'panel' has no Switchboard component"},
        Refusal{"UnknownComponentType", json::array({with(bind("Ping"), "component", "Pauze")}),
                "object 'board' has no Pauze component"},
        Refusal{"UnknownOperation", json::array({bind("Pong")}),
                "Switchboard has no operation 'Pong'"},
        Refusal{"FieldIsNoOperation", json::array({bind("count")}),
                "Switchboard has no operation 'count'"},
        Refusal{"MissingArgument", json::array({bind("SetLabel")}),
                "Switchboard.SetLabel takes a string, but the binding gives no \"argument\""},
        Refusal{"ExtraArgument", json::array({bind("Ping", 1)}),
                "Switchboard.Ping takes no argument, got 1"},
        Refusal{"StringForInt", json::array({bind("SetCount", "3")}),
                "onClick[0].argument': expected a whole number"},
        Refusal{"FractionForInt", json::array({bind("SetCount", 2.5)}),
                "onClick[0].argument': expected a whole number"},
        Refusal{"IntBeyond32Bits", json::array({bind("SetCount", 4294967296)}),
                "out of range for a 32-bit integer"},
        Refusal{"StringForFloat", json::array({bind("SetLevel", "high")}),
                "onClick[0].argument': expected a number"},
        Refusal{"NumberForBool", json::array({bind("SetFlag", 1)}), "expected true or false"},
        Refusal{"NumberForString", json::array({bind("SetLabel", 5)}), "expected a string"},
        Refusal{"MissingObject", json::array({bind("Ping"), bind("Show", "ghost")}),
                "onClick[1].argument': names a missing id 'ghost'"},
        Refusal{"ReferenceForObject", json::array({bind("Show", {{"object", "panel"}})}),
                "expected an object"},
        Refusal{"SliderStringOperation", json::array({bind("SetLabel")}),
                "Switchboard.SetLabel takes a string; this control passes a float or nothing",
                "Slider", "onValueChanged"},
        Refusal{"SliderArgument", json::array({bind("SetLevel", 0.5)}),
                "this control passes its own value", "Slider", "onValueChanged"}));

} // namespace
} // namespace hh::test
