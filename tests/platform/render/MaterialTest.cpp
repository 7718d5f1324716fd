/*
 * Checks how renderers share a material until one asks for its own, how material properties read
 * before and after they are set, and how a particle emitter's switch acts on its emitter. The
 * material and emitter scenes are loaded from JSON into a TestWorld, and components are reached
 * through their object's name. The property test needs no world, as MaterialProperties stands
 * alone.
 */
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh {
namespace {

// A and B both refer to the one red material on Paint, so a change to it reaches both until one
// has a copy.
constexpr const char* kTwoRenderers = R"({"objects": [
  {"id": "m", "name": "Paint", "components": [{"type": "Material", "fields": {"color": [1, 0, 0, 1]}}]},
  {"id": "a", "name": "A", "components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": [{"object": "m", "component": "Material"}]}}]},
  {"id": "b", "name": "B", "components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": [{"object": "m", "component": "Material"}]}}]}
]})";

TEST(Material, OwnCopyIsKeptApartFromTheSharedOne) {
    test::TestWorld world;
    world.load(kTwoRenderers);
    auto a = world.scene().find("A")->component<MeshRenderer>();
    auto b = world.scene().find("B")->component<MeshRenderer>();
    auto shared = world.scene().find("Paint")->component<Material>();

    shared->setFloat("_Intensity", 0.5f);
    EXPECT_FLOAT_EQ(a->materialInUse().getFloat("_Intensity"), 0.5f);

    // Asking for material() gives A its own copy, which the next call must return again.
    // materialInUse() only reads: B goes through it below and still has no copy.
    a->material().setFloat("_Intensity", 2);
    a->material().color = Color::black();
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_FLOAT_EQ(a->materialInUse().getFloat("_Intensity"), 2);
    EXPECT_FLOAT_EQ(shared->getFloat("_Intensity"), 0.5f);
    EXPECT_FLOAT_EQ(b->materialInUse().getFloat("_Intensity"), 0.5f);
    EXPECT_EQ(b->materialInUse().color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(b->hasOwnMaterial());
}

TEST(Material, PropertiesOfEveryKindAndTheirPresence) {
    MaterialProperties m;
    // Colour and main texture are present from the start; other names appear once set, and a
    // missing float reads as 0.
    EXPECT_TRUE(m.hasProperty("_Color"));
    EXPECT_TRUE(m.hasProperty("_MainTex"));
    EXPECT_FALSE(m.hasProperty("_Intensity"));
    EXPECT_FLOAT_EQ(m.getFloat("_Intensity"), 0);

    m.setFloat("_Intensity", 1);
    m.setColor("_Color", Color{0, 1, 0, 1});
    m.setColor("_Emission", Color{1, 1, 0, 1});
    m.setTexture("_BumpMap", {"textures/bump.png"});
    m.setTextureOffset("_MainTex", {0.25f, 0.5f});
    m.setVector("_Wave", {1, 2, 3, 4});
    m.setMatrix("_Reflect", {{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}});
    for (const char* name : {"_Intensity", "_Emission", "_BumpMap", "_Wave", "_Reflect"})
        EXPECT_TRUE(m.hasProperty(name)) << name;
    // Setting "_Color" by name must write the same value that the color field holds.
    EXPECT_EQ(m.color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(m.getColor("_Emission"), (Color{1, 1, 0, 1}));
    EXPECT_EQ(m.getTexture("_BumpMap").path, "textures/bump.png");
    EXPECT_FLOAT_EQ(m.getTextureOffset("_MainTex").y, 0.5f);
    EXPECT_FLOAT_EQ(m.getVector("_Wave")[3], 4);
    EXPECT_FLOAT_EQ(m.getMatrix("_Reflect").at(0, 0), 2);
    EXPECT_EQ(m.getMatrix("_Unset"), Matrix4::identity())
        << "a missing matrix reads as the identity";
}

TEST(ParticleEmitter, SwitchFollowsTheFlagAndThrowsOnceTheEmitterIsGone) {
    test::TestWorld world;
    world.load(
        R"({"objects": [{"id": "s", "name": "Smoke", "components": [{"type": "ParticleEmitter", "fields": {"emitting": false}}]}]})");
    auto smoke = world.scene().find("Smoke");
    // The switch stays tied to the emitter, so setting it changes the component's own flag.
    EmissionSwitch em = smoke->component<ParticleEmitter>()->emission();
    EXPECT_FALSE(em.enabled());
    em.setEnabled(true);
    EXPECT_TRUE(smoke->component<ParticleEmitter>()->emitting);
    smoke->destroy();
    // A step runs between destroy() and the last call, so the test says nothing about the time
    // between them.
    world.step();
    EXPECT_ANY_THROW(em.setEnabled(false));
}

} // namespace
} // namespace hh
