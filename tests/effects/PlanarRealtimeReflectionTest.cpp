// Planar water: one hidden reflection camera per drawing camera, mirrored about the water's
// plane, rendered once per draw into a square texture that the materials sample; the
// engine-wide state it changes comes back even when the pass fails; a destroyed texture
// binds nowhere.
#include "effects/PlanarRealtimeReflection.hpp"
#include "effects/ReflectionMath.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FlareLayer.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderListener.hpp"
#include "platform/render/Skybox.hpp"
#include "platform/render/frontend/RenderFrontend.hpp"
#include "platform/scene/Fields.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace hh::test {
namespace {

/// Notes every camera that draws its object: which one, from where, in which state.
class DrawProbe : public Component, public RenderListener {
public:
    // The name by which the scene text asks for this component.
    static constexpr std::string_view kType = "DrawProbe";
    struct Seen {
        std::string camera;
        Vector3 position;
        bool invertCulling;
        int pixelLights;
        bool inside;
    };
    // Static, so that tests can read it without finding the probe. It outlives each world for the
    // same reason, and WaterTest's constructor has to empty it.
    static inline std::vector<Seen> seen;
    bool throwInReflections = false;
    void describeFields(Fields& f) override { f.field<&DrawProbe::throwInReflections>(*this); }
    // The state is read during the draw itself, because the reflection pass restores it before the
    // frame ends and a test could no longer see it. The entry is made before the throw, so a
    // failing draw is still recorded.
    void onCameraDraw(Camera& c) override {
        seen.push_back({c.object().name(), c.transform().position(),
                        engine().renderState().invertCulling, engine().quality().pixelLightCount,
                        PlanarRealtimeReflection::s_InsideRendering});
        // Spares the main camera, so the failure happens only inside a reflection pass.
        if (throwInReflections && !c.isMain) throw std::runtime_error("probe refused");
    }
};

ComponentRegistry withProbe() {
    // The scene loader can create only registered types, so the probe joins the regular components
    // before the world is built.
    ComponentRegistry r = registerAllComponents();
    r.add<DrawProbe>();
    return r;
}

// A main camera 10 m above a water plane at height 0, looking straight down; a probe box
// 5 m above the water; `extra` adds objects.
std::string waterScene(const std::string& extra = "", const std::string& probe = "") {
    // `probe` goes right behind the DrawProbe type and `extra` right behind the last object, so
    // each must start with a comma when it is not empty. The probe box is in sight of both the
    // main camera and its reflection, and gives one entry for each camera that draws it.
    return R"({"objects": [
    {"id": "cam", "name": "Main Camera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Camera", "fields": {"isMain": true}}]},
    {"id": "wmat", "name": "Water Material", "components": [{"type": "Material", "fields": {"shader": "Water"}}]},
    {"id": "water", "name": "Water", "layer": 4, "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "primitive:plane", "sharedMaterials": [{"object": "wmat", "component": "Material"}]}},
        {"type": "PlanarRealtimeReflection", "fields": {"m_TextureResolution": 64}}]},
    {"id": "probe", "name": "Probe", "position": [0, 5, 0], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "primitive:box"}}, {"type": "DrawProbe")" +
           probe + "}]}" + extra + "]}";
}

struct WaterTest : ::testing::Test {
    WaterTest() { DrawProbe::seen.clear(); }
    // Selects by prefix because the full name of a reflection camera ends in instance ids that
    // differ from run to run.
    std::vector<DrawProbe::Seen> seenBy(std::string_view prefix) const {
        std::vector<DrawProbe::Seen> out;
        for (const auto& s : DrawProbe::seen)
            if (s.camera.starts_with(prefix)) out.push_back(s);
        return out;
    }
    // Holds the views of the latest frame only: after three frames with two cameras a test still
    // finds two.
    const std::vector<RenderView>& offscreen() {
        return world.scene().system<RenderFrontend>().offscreenViews();
    }
    TestWorld world{withProbe()};
};

TEST_F(WaterTest, TheReflectionCameraRendersFromTheMirroredPointWithTheStateOfAReflection) {
    world.load(waterScene());
    // A value other than 0, so that both the drop to 0 inside the pass and the return to 3
    // afterwards can be seen.
    world.engine().quality().pixelLightCount = 3;
    world.step(1);
    auto reflected = seenBy("Surface Refl Camera id");
    ASSERT_EQ(reflected.size(), 1u);
    EXPECT_NEAR(reflected[0].position.x, 0, 1e-4f);
    // The mirror plane lies 0.07 above the water object, so height 10 becomes 2 * 0.07 - 10 =
    // -9.86. A plane at exactly 0 would give -10.
    EXPECT_NEAR(reflected[0].position.y, -9.86f, 1e-4f);
    EXPECT_NEAR(reflected[0].position.z, 0, 1e-4f);
    // Mirroring reverses the winding of every triangle; without inverted culling the reflection
    // would show back faces.
    EXPECT_TRUE(reflected[0].invertCulling);
    EXPECT_EQ(reflected[0].pixelLights, 0);
    EXPECT_TRUE(reflected[0].inside);
    // And all of it is back afterwards; the camera itself stands where it was made.
    EXPECT_FALSE(world.engine().renderState().invertCulling);
    EXPECT_EQ(world.engine().quality().pixelLightCount, 3);
    EXPECT_FALSE(PlanarRealtimeReflection::s_InsideRendering);

    // One view into the texture, recorded with that state; the water (layer 4) is not in it.
    ASSERT_EQ(offscreen().size(), 1u);
    const RenderView& view = offscreen()[0];
    EXPECT_TRUE(view.invertCulling);
    EXPECT_EQ(view.pixelLightCount, 0);
    // All layers but bit 4, the water's own. Drawing the water into its reflection would have it
    // sample the texture being rendered and cover the view from below.
    EXPECT_EQ(view.cullingMask, 0xffffffffu & ~(1u << 4));
    for (const DrawEntry& e : view.list.entries)
        EXPECT_NE(e.renderer->object().name(), "Water");
    Ref<PlanarRealtimeReflection> water = world.scene().findComponent<PlanarRealtimeReflection>();
    const RenderTexture& texture = water->reflectionTexture();
    EXPECT_TRUE(view.target == texture);
    EXPECT_EQ(texture.width(), 64);
    EXPECT_EQ(texture.depthBits(), 16);
    EXPECT_EQ(texture.name(), "__SurfaceReflection" + std::to_string(water->instanceId()));
    EXPECT_TRUE(texture.hidden() && texture.isPowerOfTwo());

    // The reflection's view is the camera's view of the mirrored world.
    Ref<Camera> main = Camera::main(world.scene());
    // The plane as a normal and a distance: y - 0.07 = 0, so a point at height 5 goes to -4.86.
    const Matrix4 mirror = reflectionMatrix({0, 1, 0, -0.07f});
    // The rightmost matrix acts first: the world is mirrored, then seen by the unmoved main
    // camera. Swapping the factors would mirror in camera space instead.
    const Matrix4 expected = main->viewMatrix() * mirror;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(view.list.view.m[static_cast<std::size_t>(i)],
                    expected.m[static_cast<std::size_t>(i)], 1e-5f);

    // The materials have the texture and the projection to sample it with.
    Ref<Material> material = world.scene().find("Water Material")->component<Material>();
    EXPECT_TRUE(material->getRenderTexture("_ReflectionTex") == texture);
    // Scales by a half and shifts by a half, taking clip coordinates from -1..1 to the 0..1 of a
    // texture: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
    const Matrix4 S = Matrix4::trs({0.5f, 0.5f, 0.5f}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
    // Uses the main camera's own view, not the mirrored one: the water's surface looks up the
    // reflection at the place where it appears on screen.
    const Matrix4 P = S * main->projectionMatrix() * main->viewMatrix();
    const Matrix4 got = material->getMatrix("_ProjMatrix");
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(got.m[static_cast<std::size_t>(i)], P.m[static_cast<std::size_t>(i)], 1e-5f);
}

TEST_F(WaterTest, TwoCamerasGetTwoReflectionCamerasNamedAfterBoth) {
    world.load(waterScene(R"(,
    {"id": "cam2", "name": "Second", "position": [3, 10, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]})"));
    // Several frames, so that a reflection camera or view added anew each frame would show up in
    // the checks below.
    world.step(3);
    Ref<PlanarRealtimeReflection> water = world.scene().findComponent<PlanarRealtimeReflection>();
    for (const char* name : {"Main Camera", "Second"}) {
        Ref<Camera> cam = world.scene().find(name)->component<Camera>();
        // Water id and camera id together keep the names apart when there are several waters and
        // several cameras.
        const std::string expected = "Surface Refl Camera id" +
                                     std::to_string(water->instanceId()) + " for " +
                                     std::to_string(cam->instanceId());
        Ref<SceneObject> made = world.scene().find(expected);
        ASSERT_TRUE(made) << expected;
        // Asking again returns the camera that already exists instead of making another.
        EXPECT_EQ(water->reflectionCameraFor(*cam).get(), made->component<Camera>().get());
        EXPECT_FALSE(made->component<Camera>()->enabled()) << "it renders only on demand";
        EXPECT_TRUE(made->component<Skybox>());
        EXPECT_TRUE(made->component<FlareLayer>());
    }
    EXPECT_EQ(offscreen().size(), 2u) << "one reflection per drawing camera each frame";
}

TEST_F(WaterTest, ASecondWaterSeenInTheReflectionRendersNoneOfItsOwn) {
    // A second water on an ordinary layer, in the first one's reflection and the camera's view.
    world.load(waterScene(R"(,
    {"id": "pond", "name": "Pond", "position": [0, 2, 0], "scale": [0.2, 1, 0.2], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "primitive:plane", "sharedMaterials": [{"object": "wmat", "component": "Material"}]}},
        {"type": "PlanarRealtimeReflection", "fields": {"m_TextureResolution": 32}}]})"));
    // The pond is on the default layer, so the first water's culling mask does not keep it out of
    // the reflection. What stops it from starting a pass of its own there is the shared
    // s_InsideRendering flag.
    world.step(1);
    // The main camera draws both waters: two reflections, and none made for a reflection camera.
    EXPECT_EQ(offscreen().size(), 2u);
    // A reflection made for a reflection camera would carry that camera's id at the end of its
    // name, not the main camera's.
    const std::string forMain = " for " + std::to_string(Camera::main(world.scene())->instanceId());
    int reflectionCameras = 0;
    for (const auto& object : world.scene().objects())
        if (object->name().starts_with("Surface Refl Camera id")) {
            ++reflectionCameras;
            EXPECT_TRUE(object->name().ends_with(forMain)) << object->name();
        }
    EXPECT_EQ(reflectionCameras, 2);
}

TEST_F(WaterTest, AFailureInThePassStillPutsTheEngineStateBack) {
    LogCapture log;
    world.load(waterScene("", R"(, "fields": {"throwInReflections": true})"));
    world.engine().quality().pixelLightCount = 2;
    // A listener failing inside the reflection, and a bad material reference after it.
    Ref<MeshRenderer> renderer = world.scene().find("Water")->component<MeshRenderer>();
    // An empty reference makes the component fail when it hands the texture to the materials,
    // after the rendering, so the cleanup is tested at a second point of the pass.
    renderer->sharedMaterials.push_back(Ref<Material>());
    world.step(2);
    // Pending messages have to be written out before they are counted.
    Log::instance().flush();
    EXPECT_GE(log.count("Error in DrawProbe on 'Probe' (camera draw)"), 1);
    EXPECT_GE(log.count("Error in PlanarRealtimeReflection on 'Water' (camera draw)"), 1);
    EXPECT_FALSE(world.engine().renderState().invertCulling);
    EXPECT_EQ(world.engine().quality().pixelLightCount, 2);
    EXPECT_FALSE(PlanarRealtimeReflection::s_InsideRendering);
    // The next frame reflects again.
    DrawProbe::seen.clear();
    // Only the bad material is removed; the probe goes on throwing. It notes the camera first, so
    // the single entry below proves that the pass ran again and that s_InsideRendering was not
    // left set to block it.
    renderer->sharedMaterials.resize(1);
    world.step(1);
    EXPECT_EQ(seenBy("Surface Refl").size(), 1u);
}

TEST_F(WaterTest, DisablingDestroysTheTextureWhichThenBindsNowhereUntilRemade) {
    world.load(waterScene());
    world.step(1);
    Ref<PlanarRealtimeReflection> water = world.scene().findComponent<PlanarRealtimeReflection>();
    Ref<Camera> main = Camera::main(world.scene());
    Ref<Camera> reflection = water->reflectionCameraFor(*main);
    // A copy of the handle, not of the texture: when the component destroys the texture, this copy
    // turns empty too and its id reads 0.
    RenderTexture old = water->reflectionTexture();
    Ref<Material> material = world.scene().find("Water Material")->component<Material>();

    // The checks up to the next step run without a frame between, because the texture goes at once
    // while the reflection camera lives until the end of the frame.
    water->setEnabled(false);
    EXPECT_FALSE(old) << "destroyed at once";
    EXPECT_EQ(old.id(), 0u);
    EXPECT_FALSE(material->getRenderTexture("_ReflectionTex")) << "the water draws without it";
    // The property stays on the material although nothing is bound to it, and the same name takes
    // the new texture after re-enabling.
    EXPECT_TRUE(material->hasProperty("_ReflectionTex"));
    EXPECT_FALSE(reflection->targetTexture) << "nor is it a camera's target";
    world.step(1);
    EXPECT_FALSE(reflection) << "the reflection camera goes at the end of the frame";
    EXPECT_TRUE(offscreen().empty());

    water->setEnabled(true);
    // Enabling alone is not enough here: a frame has to draw the water before the texture is
    // looked at again.
    world.step(1);
    EXPECT_TRUE(water->reflectionTexture());
    EXPECT_NE(water->reflectionTexture().id(), old.id());
    EXPECT_TRUE(material->getRenderTexture("_ReflectionTex") == water->reflectionTexture());
}

TEST_F(WaterTest, ANewResolutionReplacesTheTextureAtTheNextDrawAndABadOneIsRefused) {
    LogCapture log;
    world.load(waterScene());
    world.step(1);
    Ref<PlanarRealtimeReflection> water = world.scene().findComponent<PlanarRealtimeReflection>();
    RenderTexture first = water->reflectionTexture();
    // Setting the field changes nothing by itself; the size is compared when the water is next
    // drawn. The old handle is empty afterwards, so the replaced texture was destroyed and not
    // left behind.
    water->m_TextureResolution = 128;
    world.step(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(water->reflectionTexture().width(), 128);

    // No texture can have size 0, so the draw gives up with one message. The checks after it make
    // sure that this way out leaves neither the culling nor the flag changed.
    water->m_TextureResolution = 0;
    world.step(1);
    Log::instance().flush();
    EXPECT_EQ(log.count("no reflection is drawn"), 1);
    EXPECT_FALSE(world.engine().renderState().invertCulling);
    EXPECT_FALSE(PlanarRealtimeReflection::s_InsideRendering);
}

TEST(ReflectionMath, TheObliqueProjectionClipsBelowTheWaterAndKeepsWhatIsAbove) {
    // A camera 10 m up looking down at 30 degrees: its mirrored view, clipped at the water.
    const Matrix4 projection = Matrix4::perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    const Quaternion turn = Quaternion::euler(30, 0, 0);
    const Vector3 eye{0, 10, 0};
    // A view matrix undoes the camera's placement: turn back by the inverse rotation, then move by
    // the turned-back, negated eye position. It is built by hand so that the test needs no scene
    // or Camera.
    Matrix4 view = Matrix4::trs(Vector3::zero(), turn.inverse(), Vector3::one());
    const Vector3 offset = turn.inverse() * -eye;
    view.at(0, 3) = offset.x;
    view.at(1, 3) = offset.y;
    view.at(2, 3) = offset.z;
    const Plane plane{0, 1, 0, -0.07f};
    const Matrix4 mirroredView = view * reflectionMatrix(plane);
    // The same plane as the mirror, at height 0.07 with its normal up, but expressed in the
    // mirrored camera's space, where the projection needs it.
    const Plane clip = cameraSpacePlane(mirroredView, {0, 0, 0}, {0, 1, 0}, 0.07f, 1);
    const Matrix4 oblique = obliqueProjection(projection, clip);
    // Returns clip z and w, rows 2 and 3 of the projection applied to the point in mirrored camera
    // space. The near plane keeps z ≥ -w, and the oblique projection lays that plane on the water.
    auto clipDepth = [&](Vector3 world) {
        const Vector3 c = mirroredView.transformPoint(world);
        auto row = [&](int r) {
            return oblique.at(r, 0) * c.x + oblique.at(r, 1) * c.y + oblique.at(r, 2) * c.z +
                   oblique.at(r, 3);
        };
        return std::pair{row(2), row(3)};
    };
    // In front of the camera: above the water drawn (z ≥ -w), below it clipped (z < -w).
    for (Vector3 p : {Vector3{0, 2, 20}, Vector3{3, 0.5f, 30}, Vector3{-4, 6, 12}}) {
        auto [z, w] = clipDepth(p);
        EXPECT_GE(z, -w) << "above the water at y " << p.y;
    }
    // The mirrored camera stands at -9.86, so these points lie between it and the surface.
    // Unclipped, whatever is under water would be drawn in front of the reflection.
    for (Vector3 p : {Vector3{0, -2, 20}, Vector3{3, -0.5f, 30}, Vector3{-4, -6, 12}}) {
        auto [z, w] = clipDepth(p);
        EXPECT_LT(z, -w) << "below the water at y " << p.y;
    }
    // A singular projection is left as it is.
    Matrix4 flat;
    // An all-zero matrix has no inverse, so no clip plane can be worked into it; the function must
    // hand it back unchanged rather than fill it with NaN.
    flat.m.fill(0);
    EXPECT_EQ(obliqueProjection(flat, clip), flat);
}

} // namespace
} // namespace hh::test
