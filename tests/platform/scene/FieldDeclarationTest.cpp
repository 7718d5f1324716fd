// Every component the game registers: its fields are declared once each, on members of
// their own, and its defaults survive a trip through a description. Every shipped scene and
// template loads.
#include "app/registerAllComponents.hpp"
#include "platform/scene/FieldWriter.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneObject.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <set>

namespace hh::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Collects what a component declares, in the order declared. Repeats are kept, which is what lets
// a test find a name or a member that was given twice. The copied fields still point at the
// members of the component described, so that component must outlive the list.
struct FieldList : FieldVisitor {
    std::vector<Field> fields;
    std::vector<std::string> operations;
    void visit(const Field& field) override { fields.push_back(field); }
    void visitOperation(const Operation& op) override { operations.push_back(op.name); }
};

/// Two written values agree: numbers within a rounding error, the rest exactly.
void expectSame(const json& a, const json& b, const std::string& where) {
    // A whole number and a fraction may meet here, and 3 agrees with 3.0. The tolerance is
    // absolute: 1 and 1.00005 agree, 1 and 1.001 do not.
    if (a.is_number() && b.is_number()) {
        EXPECT_NEAR(a.get<double>(), b.get<double>(), 1e-4) << where;
    } else if (a.is_array() && b.is_array() && a.size() == b.size()) {
        // Lists of different length skip this branch and fail the exact comparison below, so b[i]
        // stays within range.
        for (std::size_t i = 0; i < a.size(); ++i)
            expectSame(a[i], b[i], where + "[" + std::to_string(i) + "]");
    } else {
        // Objects land here too, so numbers inside them must match exactly.
        EXPECT_EQ(a, b) << where;
    }
}

TEST(EveryComponent, DeclaresFieldsAndOperationsOnceOnDistinctMembersAndItsDefaultsReload) {
    SceneContext context(registerAllComponents(), HILLHAUL_ASSETS_DIR);
    // An empty registry would let the loop below pass without checking a single component.
    ASSERT_FALSE(context.registry().all().empty());
    for (const auto& [type, make] : context.registry().all()) {
        SCOPED_TRACE(type);
        std::shared_ptr<Component> fresh = make();
        ASSERT_TRUE(fresh);
        FieldList list;
        Fields declared(list);
        fresh->describeFields(declared);
        std::set<std::string> names;
        std::set<const void*> members;
        for (const Field& f : list.fields) {
            EXPECT_TRUE(names.insert(f.name).second) << "field '" << f.name << "' twice";
            // Two names on one member would make the field loaded later overwrite the earlier one.
            EXPECT_TRUE(members.insert(f.member).second) << "'" << f.name << "' shares a member";
        }
        std::set<std::string> operations;
        for (const std::string& op : list.operations)
            EXPECT_TRUE(operations.insert(op).second) << "operation '" << op << "' twice";

        // The defaults, written out in full, load back to the same values.
        json defaults = FieldWriter::of(*fresh);
        // A JSON object holds a key once, so two fields of one name would give fewer entries here
        // than declarations in the list.
        EXPECT_EQ(defaults.size(), list.fields.size());
        json doc = {
            {"objects", {{{"id", "x"}, {"components", {{{"type", type}, {"fields", defaults}}}}}}}};
        // The scene is built by the loader alone, outside an engine, so the values compared below
        // are those the load itself left.
        auto scene = SceneLoader::loadText(context, doc.dump(), "defaults of " + type, "Defaults");
        ASSERT_TRUE(scene.ok()) << scene.error();
        Ref<SceneObject> x = scene.value()->find("x");
        ASSERT_TRUE(x);
        // The call to front() below needs at least one component.
        ASSERT_EQ(x->allComponents().size(), 1u);
        json reloaded = FieldWriter::of(*x->allComponents().front());
        // A name missing from the reloaded values reads as null through operator[], so it shows up
        // as a mismatch against a default that is not null.
        for (auto& [name, value] : defaults.items())
            expectSame(value, reloaded[name], type + "." + name);
    }
}

TEST(EveryComponent, WheelSettingsGroupsKeepTheSceneNames) {
    std::shared_ptr<Component> wheel = registerAllComponents().make("Wheel");
    ASSERT_TRUE(wheel);
    FieldList list;
    Fields declared(list);
    wheel->describeFields(declared);
    std::vector<std::string> names;
    for (const Field& f : list.fields)
        names.push_back(f.name);
    // The comparison covers order as well as spelling. Scene files refer to fields by these names,
    // so renaming one here means changing the scenes that set it.
    EXPECT_EQ(names, (std::vector<std::string>{"radius",
                                               "suspensionDistance",
                                               "spring",
                                               "damper",
                                               "targetPosition",
                                               "mass",
                                               "forceAppPointDistance",
                                               "forwardExtremumSlip",
                                               "forwardExtremumValue",
                                               "forwardAsymptoteSlip",
                                               "forwardAsymptoteValue",
                                               "forwardStiffness",
                                               "sidewaysExtremumSlip",
                                               "sidewaysExtremumValue",
                                               "sidewaysAsymptoteSlip",
                                               "sidewaysAsymptoteValue",
                                               "sidewaysStiffness",
                                               "maxRpm",
                                               "motorTorque",
                                               "brakeTorque",
                                               "steerAngle"}));
}

TEST(ShippedAssets, EverySceneAndTemplateLoads) {
    const fs::path assets = HILLHAUL_ASSETS_DIR;
    TestWorld world;
    int scenes = 0, templates = 0;
    for (const auto& entry : fs::directory_iterator(assets / "scenes")) {
        std::string name = entry.path().stem().string();
        // A file of this name sits among the scenes but is not loaded as one.
        if (name == "build") continue;
        Status s = world.engine().loadSceneNow(name);
        EXPECT_TRUE(s.ok()) << s.error();
        ++scenes;
    }
    // The build order is walked from index 0 until an index has no name, and each name found must
    // lead to a scene file.
    for (int i = 0;; ++i) {
        auto name = SceneLoader::sceneNameAt(assets, i);
        if (!name) break;
        EXPECT_TRUE(SceneLoader::sceneFile(assets, name.value()).ok()) << name.value();
    }
    // Clears out the last shipped scene, so the templates are copied into a scene with no objects
    // of its own.
    world.load(R"({"objects": []})");
    for (const auto& entry : fs::directory_iterator(assets / "templates")) {
        std::string name = entry.path().stem().string();
        EXPECT_TRUE(world.engine().instantiate(name, {}, {})) << name;
        ++templates;
    }
    // The lower bounds catch an empty or wrong folder, where the loops above would pass with
    // nothing loaded.
    EXPECT_GE(scenes, 2);
    EXPECT_GE(templates, 2);
}

} // namespace
} // namespace hh::test
