/*
 * Checks which objects each camera draws, in what order, and which visibility reports the objects
 * hear. Tests build a scene from JSON text, step the world, and then read the draw lists or the
 * event log. Changes to cameras or objects show up there only after another step. The event log is
 * shared by the whole process, so tests that use it empty it before the step they examine. The
 * first test stands apart and checks matrix inversion and the camera's view and projection
 * matrices.
 */
#include "platform/render/frontend/RenderFrontend.hpp"
#include "platform/core/Matrix4.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderListener.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace hh {
namespace {

// Made on first use and kept until the program ends, so it outlives the worlds whose components
// write to it. Events left over from one test would show up in the next unless taken out.
std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}

/// Writes each render report it hears as "name:visible", "name:invisible", "name:draw:cam".
class Watcher : public Component, public RenderListener {
public:
    // The name under which scene text asks for this component in its "type" member.
    static constexpr std::string_view kType = "Watcher";
    // Set from the scene text through describeFields, so one object can hold a failing and a
    // working watcher side by side.
    bool throwOnVisible = false;
    void describeFields(Fields& f) override { f.field<&Watcher::throwOnVisible>(*this); }
    void onVisible() override {
        // Written before the throw, so the log shows that the report arrived even when the watcher
        // then fails.
        events().push_back(object().name() + ":visible");
        if (throwOnVisible) throw std::runtime_error("refused");
    }
    void onInvisible() override { events().push_back(object().name() + ":invisible"); }
    void onCameraDraw(Camera& c) override {
        events().push_back(object().name() + ":draw:" + c.object().name());
    }
};

// The usual components plus the watcher. A test whose scene names "Watcher" hands this to its
// world before loading.
ComponentRegistry registryWithWatcher() {
    ComponentRegistry r = registerAllComponents();
    r.add<Watcher>();
    return r;
}

std::vector<std::string> take() {
    // Returns the events and leaves an empty log behind, so each call sees just what happened
    // since the one before.
    return std::exchange(events(), {});
}

// Keeps the draw order. A test that is not about order must sort the names or search among them.
std::vector<std::string> drawnNames(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawEntry& e : list.entries)
        out.push_back(e.renderer->object().name());
    return out;
}

// A camera at the origin looking down +z, square, near 0.3, far 100.
constexpr const char* kCamera =
    R"({"id": "cam", "name": "Cam", "components": [{"type": "Camera", "fields": {"aspect": 1, "farClip": 100}}]})";

// Needs at least one object, since the comma after the camera is written regardless. The camera
// comes first in the scene.
std::string sceneWith(const std::string& objects) {
    return std::string(R"({"objects": [)") + kCamera + "," + objects + "]}";
}

// The name serves as the id too, and the position is JSON text such as "[0, 0, 5]".
std::string box(const std::string& name, const std::string& position, int layer = 0) {
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "layer": )" +
           std::to_string(layer) + R"(, "position": )" + position +
           R"(, "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:box"}}]})";
}

TEST(Matrix4, InverseUndoesATransformAndTheViewPutsTheCameraAtTheOrigin) {
    // Rotation with a different scale on each axis, so an inverse that merely transposed the
    // rotation or assumed one common scale would fail.
    Matrix4 m = Matrix4::trs({1, 2, 3}, Quaternion::euler(10, 70, -20), {2, 3, 0.5f});
    auto inv = m.inverse();
    ASSERT_TRUE(inv);
    Matrix4 id = m * *inv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(id.at(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
    // A scale of 0 on y flattens space and cannot be undone; the inverse then comes back empty
    // rather than as a matrix of bad numbers.
    Matrix4 singular = Matrix4::trs({}, Quaternion::identity(), {1, 0, 1});
    EXPECT_FALSE(singular.inverse());

    test::TestWorld world;
    world.load(sceneWith(box("A", "[0, 0, 5]")));
    auto cam = world.scene().find("Cam")->component<Camera>();
    cam->transform().setPosition({4, 1, -2});
    cam->transform().setEulerAngles({0, 90, 0}); // looking down +x
    // The camera stands at x = 4 facing +x, so a point at x = 9 on the same line lies 5 straight
    // ahead: (0, 0, 5) in camera space.
    Vector3 ahead = cam->viewMatrix().transformPoint({9, 1, -2});
    EXPECT_NEAR(ahead.x, 0, 1e-4f);
    EXPECT_NEAR(ahead.y, 0, 1e-4f);
    EXPECT_NEAR(ahead.z, 5, 1e-4f) << "forward is +z in camera space";
    // Depth after projection runs from -1 at the near plane to 1 at the far plane.
    Vector3 nearPoint = cam->projectionMatrix().transformPoint({0, 0, cam->nearClip});
    Vector3 farPoint = cam->projectionMatrix().transformPoint({0, 0, cam->farClip});
    EXPECT_NEAR(nearPoint.z, -1, 1e-4f);
    EXPECT_NEAR(farPoint.z, 1, 1e-4f);
}

TEST(RenderFrontend, CullsByViewVolume) {
    struct Case {
        const char* name;
        const char* position;
        bool drawn;
    };
    // Objects count by their extent and not by their centre. StraddlingNear is centred at 0.1,
    // short of the near plane at 0.3, and JustBehindEye is centred behind the camera, yet both
    // must be drawn.
    const Case cases[] = {
        {"InFront", "[0, 0, 10]", true},         {"Behind", "[0, 0, -10]", false},
        {"Beside", "[30, 0, 10]", false},        {"Above", "[0, 30, 10]", false},
        {"AtTheEdge", "[10.2, 0, 16]", true},    {"StraddlingNear", "[0, 0, 0.1]", true},
        {"JustBehindEye", "[0, 0, -0.5]", true}, {"PastFar", "[0, 0, 101]", false},
    };
    std::string objects;
    for (const Case& c : cases)
        objects += (objects.empty() ? "" : ",") + box(c.name, c.position);
    test::TestWorld world;
    world.load(sceneWith(objects));
    world.step();
    auto& lists = world.scene().system<RenderFrontend>().drawLists();
    // One camera gives one list. Stopping here keeps the index below in range.
    ASSERT_EQ(lists.size(), 1u);
    auto drawn = drawnNames(lists[0]);
    // Tests both ways: an object that should be drawn must be in the list, and one that should not
    // must be absent.
    for (const Case& c : cases)
        EXPECT_EQ(std::find(drawn.begin(), drawn.end(), c.name) != drawn.end(), c.drawn) << c.name;
}

TEST(RenderFrontend, LayerCullDistanceDropsFarObjectsOnThatLayerOnly) {
    test::TestWorld world;
    world.load(sceneWith(
        box("FarOnShort", "[0, 0, 50]", 8) + "," + box("NearOnShort", "[0, 0, 20]", 8) + "," +
        box("FarOnDefault", "[0, 0, 50]", 0) + "," + box("FarOnLong", "[0, 0, 50]", 9)));
    auto cam = world.scene().find("Cam")->component<Camera>();
    // All zeros to begin with, and zero sets no limit for a layer: FarOnDefault on layer 0 is
    // still drawn at a distance of 50.
    std::array<float, Camera::kLayers> d{};
    // On layer 8 this drops the box at 50 and keeps the one at 20.
    d[8] = 30;
    d[9] = 500; // beyond the far clip: the far clip decides
    cam->setLayerCullDistances(d);
    world.step();
    auto drawn = drawnNames(world.scene().system<RenderFrontend>().drawLists()[0]);
    // Sorted by name because this test is about which objects are drawn, not their order.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"FarOnDefault", "FarOnLong", "NearOnShort"}));
    for (const DrawEntry& e : world.scene().system<RenderFrontend>().drawLists()[0].entries)
        EXPECT_EQ(e.layer, e.renderer->object().layer());
}

TEST(RenderFrontend, ACameraWithAnEmptyVolumeDrawsNothing) {
    struct Case {
        const char* what;
        float fov, nearClip, farClip, aspect;
    };
    // Each row breaks the volume in its own way: no depth between the planes, a near plane through
    // the eye, or a view angle whose half, 0 or 90 degrees, has a tangent of zero or without
    // bound. The box at 10 is straight ahead throughout, so its absence comes from the volume.
    const Case cases[] = {
        {"far before near", 60, 10, 5, 1},     {"far at near", 60, 1, 1, 1},
        {"no field of view", 0, 0.3f, 100, 1}, {"half turn of view", 180, 0.3f, 100, 1},
        {"near at the eye", 60, 0, 100, 1},
    };
    test::TestWorld world;
    world.load(sceneWith(box("A", "[0, 0, 10]")));
    auto cam = world.scene().find("Cam")->component<Camera>();
    for (const Case& c : cases) {
        // All four settings are written for each case, so a bad value from the row before cannot
        // decide the result.
        cam->fieldOfView = c.fov;
        cam->nearClip = c.nearClip;
        cam->farClip = c.farClip;
        cam->aspect = c.aspect;
        world.step();
        // The camera keeps its list, which is why index 0 exists; the list merely has no entries.
        EXPECT_TRUE(world.scene().system<RenderFrontend>().drawLists()[0].entries.empty())
            << c.what;
    }
}

TEST(RenderFrontend, SortsByShaderThenMaterialThenMesh) {
    // All six renderers share one position in front of the camera, so neither culling nor distance
    // can affect the order.
    auto renderer = [](const std::string& name, const std::string& mesh, const std::string& mat) {
        return R"({"id": ")" + name + R"(", "name": ")" + name +
               R"(", "position": [0, 0, 10], "components": [{"type": "MeshRenderer", "fields": {"mesh": ")" +
               mesh + R"(", "sharedMaterials": [{"object": ")" + mat +
               R"(", "component": "Material"}]}}]})";
    };
    // The id is what a renderer's sharedMaterials entry refers to.
    auto material = [](const std::string& id, const std::string& shader) {
        return R"({"id": ")" + id +
               R"(", "components": [{"type": "Material", "fields": {"shader": ")" + shader +
               R"("}}]})";
    };
    test::TestWorld world;
    // Listed out of order on purpose. Alpha has b and e through m2; Zeta has a and d through m1,
    // and c and f through m3. Two materials with one shader show whether material is sorted before
    // mesh.
    world.load(sceneWith(
        material("m1", "Zeta") + "," + material("m2", "Alpha") + "," + material("m3", "Zeta") +
        "," + renderer("a", "meshes/c.mesh", "m1") + "," + renderer("b", "meshes/a.mesh", "m2") +
        "," + renderer("c", "meshes/b.mesh", "m3") + "," + renderer("d", "meshes/a.mesh", "m1") +
        "," + renderer("e", "meshes/b.mesh", "m2") + "," + renderer("f", "meshes/a.mesh", "m3")));
    world.step();
    const auto& entries = world.scene().system<RenderFrontend>().drawLists()[0].entries;
    ASSERT_EQ(entries.size(), 6u);
    // The Alpha pair comes first by shader, then by mesh within its one material: b with a.mesh, e
    // with b.mesh.
    EXPECT_EQ(entries[0].shader, "Alpha");
    EXPECT_EQ(entries[0].mesh.path, "meshes/a.mesh");
    EXPECT_EQ(entries[1].mesh.path, "meshes/b.mesh");
    for (std::size_t i = 2; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].shader, "Zeta") << i;
    // Each material's entries are together (three runs for three materials), meshes in order.
    int runs = 1;
    // Counts a new run wherever the material changes between neighbours. Were mesh sorted before
    // material, the Zeta entries could come as d, f, c, a, which is m1, m3, m3, m1, and the total
    // would be four runs instead of three.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].material != entries[i - 1].material) {
            ++runs;
        } else {
            EXPECT_LE(entries[i - 1].mesh.path, entries[i].mesh.path) << i;
        }
    }
    EXPECT_EQ(runs, 3);
    // Entries 2 and 4 begin the two Zeta runs. Which of the two materials comes first is left
    // open.
    EXPECT_NE(entries[2].material, entries[4].material);
}

TEST(RenderFrontend, ReportsFollowTheObjectIntoAndOutOfView) {
    test::TestWorld world(registryWithWatcher());
    world.load(sceneWith(
        R"({"id": "A", "name": "A", "position": [0, 0, 10], "components": [{"type": "MeshRenderer"}, {"type": "Watcher"}]},
           {"id": "Hidden", "name": "Hidden", "position": [0, 0, -10], "components": [{"type": "MeshRenderer"}, {"type": "Watcher"}]})"));
    // Clears whatever loading or an earlier test left in the log.
    take();
    world.step();
    // The visible report comes before the draw in the same frame. Hidden, out of view from the
    // start, hears nothing: the invisible report is for an object that was seen before.
    EXPECT_EQ(take(), (std::vector<std::string>{"A:visible", "A:draw:Cam"}));
    world.step(2);
    // Two frames give two draws and no second visible report, since that one marks the change
    // only.
    EXPECT_EQ(take(), (std::vector<std::string>{"A:draw:Cam", "A:draw:Cam"}));

    auto a = world.scene().find("A");
    a->transform().setPosition({0, 0, -20});
    world.step(3);
    // One report for three unseen frames.
    EXPECT_EQ(take(), (std::vector<std::string>{"A:invisible"}));

    a->transform().setPosition({0, 0, 20});
    world.step();
    // Coming back into view counts as a new change and is reported again.
    EXPECT_EQ(take(), (std::vector<std::string>{"A:visible", "A:draw:Cam"}));

    // Destruction takes effect at the end of the frame; from then on nothing is called,
    // not even the report that it is unseen.
    a->destroy();
    world.step();
    // The object is still drawn in the frame in which it was destroyed.
    EXPECT_EQ(take(), (std::vector<std::string>{"A:draw:Cam"}));
    world.step(3);
    EXPECT_EQ(take(), std::vector<std::string>{});

    // A disabled renderer is not drawn: its object hears it is unseen.
    world.scene().find("Hidden")->transform().setPosition({0, 0, 5});
    world.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"Hidden:visible", "Hidden:draw:Cam"}));
    world.scene().find("Hidden")->component<MeshRenderer>()->setEnabled(false);
    world.step(2);
    // It is still in front of the camera, so the report comes from the disabling alone, and once
    // for the two frames.
    EXPECT_EQ(take(), (std::vector<std::string>{"Hidden:invisible"}));
}

TEST(RenderFrontend, TwoCamerasOneVisibleReportEachDrawsItsOwn) {
    test::TestWorld world(registryWithWatcher());
    // Cam2 stands at z = 30 turned by 180 degrees, so it looks back along -z and has A 20 ahead of
    // it.
    world.load(sceneWith(
        R"({"id": "Cam2", "name": "Cam2", "position": [0, 0, 30], "rotation": [0, 180, 0], "components": [{"type": "Camera", "fields": {"aspect": 1}}]},
           {"id": "A", "name": "A", "position": [0, 0, 10], "components": [{"type": "MeshRenderer"}, {"type": "Watcher"}]},
           {"id": "B", "name": "B", "position": [0, 0, 120], "components": [{"type": "MeshRenderer"}, {"type": "Watcher"}]})"));
    take();
    world.step();
    // B is behind Cam2 and beyond Cam's far clip; A is seen by both.
    EXPECT_EQ(take(), (std::vector<std::string>{"A:visible", "A:draw:Cam", "A:draw:Cam2"}));
    // One list for each camera, while A heard a single visible report for both.
    EXPECT_EQ(world.scene().system<RenderFrontend>().drawLists().size(), 2u);

    world.scene().find("Cam")->component<Camera>()->setEnabled(false);
    world.step();
    // Visibility is judged over all cameras together, so losing one of two is no change for A.
    EXPECT_EQ(take(), (std::vector<std::string>{"A:draw:Cam2"})) << "still seen by one camera";
    world.scene().find("Cam2")->component<Camera>()->setEnabled(false);
    world.step(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"A:invisible"}));
    // Disabled cameras have no list at all, unlike an enabled camera that sees nothing.
    EXPECT_TRUE(world.scene().system<RenderFrontend>().drawLists().empty());
}

TEST(RenderFrontend, AFailingReportIsLoggedAndTheOthersStillGo) {
    test::TestWorld world(registryWithWatcher());
    // Two watchers on one object, of which the first throws on the visible report.
    world.load(sceneWith(
        R"({"id": "A", "name": "A", "position": [0, 0, 10], "components": [{"type": "MeshRenderer"}, {"type": "Watcher", "fields": {"throwOnVisible": true}}, {"type": "Watcher"}]})"));
    take();
    // Starts after loading, so the line count below covers the step alone.
    test::LogCapture log;
    world.step();
    // Both watchers write the same name, hence the pairs. The second "A:visible" shows that
    // delivery went on after the throw, and the two draws show that the failing watcher still gets
    // its later reports.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"A:visible", "A:visible", "A:draw:Cam", "A:draw:Cam"}));
    // One failure gives one line, and that line carries the exception's own text.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("refused"), std::string::npos) << log.lines()[0];
}

} // namespace
} // namespace hh
