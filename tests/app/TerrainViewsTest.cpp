// The renderer's view of a terrain names only files inside the assets folder: a ground
// texture whose path leaves it is drawn as its stand-in, said once, never looked for in the
// working folder.
#include "app/TerrainViews.hpp"

#include "platform/physics/TerrainCollider.hpp"
#include "platform/render/frontend/RenderFrame.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

TEST(TerrainViews, AGroundTextureThatLeavesTheAssetsFolderIsItsStandInSaidOnce) {
    TempFolder assets;
    writeFile(assets.path() / "textures" / "terrain" / "dirt.png", "a picture");
    std::filesystem::create_symlink("/dev/zero",
                                    assets.path() / "textures" / "terrain" / "grass.png");
    TestWorld world{registerAllComponents(), assets.path()};
    world.load(R"({"objects": []})");
    SceneObject& ground = world.scene().createObject("Terrain");
    ground.addComponent<TerrainCollider>().setHeights(2, {0, 0, 0, 0});
    world.step(1);

    LogCapture log;
    RenderFrame frames[2];
    for (RenderFrame& frame : frames)
        addTerrainViews(world.scene(), frame);
    Log::instance().flush();
    for (const RenderFrame& frame : frames) {
        ASSERT_EQ(frame.terrains.size(), 1u);
        const TerrainLook& look = frame.terrains[0].look;
        EXPECT_TRUE(look.layers[0].empty()) << look.layers[0];
        EXPECT_EQ(look.layers[1], assets.path() / "textures" / "terrain" / "dirt.png");
    }
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_EQ(log.lines()[0], "Renderer: terrain texture: asset path 'textures/terrain/grass.png' "
                              "leaves the assets folder; its stand-in is drawn");
}

} // namespace
} // namespace hh::test
