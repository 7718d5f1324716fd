// The ground's surfaces as the wheels find them: the map's pixels over the terrain, seen
// from above, the surface off the map, and a map that cannot be read.
#include "platform/physics/SurfaceMap.hpp"
#include "platform/physics/PhysicsFixture.hpp"
#include "support/LogCapture.hpp"

namespace hh::test {
namespace {

struct SurfaceMapFixture : PhysicsFixture {
    /// Flat terrain 100 m a side centred on the origin, with a surface map on it.
    SurfaceMap& flatGround(std::vector<GroundSurface> pixels = {}, int width = 0, int height = 0,
                           std::string file = {}) {
        SceneObject& o = inactiveObject("Terrain", {-50, 0, -50});
        auto& t = o.addComponent<TerrainCollider>();
        t.size = {100, 1, 100};
        t.setHeights(2, {0, 0, 0, 0});
        auto& map = o.addComponent<SurfaceMap>();
        map.surface = GroundSurface::sand;
        map.surfaceMap.path = std::move(file);
        o.setActive(true);
        if (!pixels.empty()) map.setSurfaces(width, height, std::move(pixels));
        return map;
    }
};

TEST_F(SurfaceMapFixture, PixelsLieAsSeenFromAboveAndOffTheMapIsTheSurface) {
    // Top row (far edge, +z) first: grass then rock; near row: mud then gravel.
    SurfaceMap& map = flatGround(
        {GroundSurface::grass, GroundSurface::rock, GroundSurface::mud, GroundSurface::gravel}, 2,
        2);
    struct Case {
        Vector3 at;
        GroundSurface expected;
    };
    const Case cases[] = {
        {{-40, 0, 40}, GroundSurface::grass}, {{40, 0, 40}, GroundSurface::rock},
        {{-40, 0, -40}, GroundSurface::mud},  {{40, 0, -40}, GroundSurface::gravel},
        {{-49, 5, -49}, GroundSurface::mud},  {{0, 0, 80}, GroundSurface::sand},
        {{-80, 0, 0}, GroundSurface::sand},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.surfaceAt(c.at), c.expected)
            << c.at.x << ", " << c.at.z << ": " << surfaceName(map.surfaceAt(c.at));
}

TEST_F(SurfaceMapFixture, AMapThatCannotBeReadIsOneLineAndTheSurfaceEverywhere) {
    LogCapture log;
    SurfaceMap& map = flatGround({}, 0, 0, "terrain/missing_surface.png");
    EXPECT_EQ(log.count("SurfaceMap on 'Terrain': cannot read the surface map "
                        "'terrain/missing_surface.png'"),
              1)
        << log.text();
    EXPECT_EQ(map.surfaceAt({10, 0, 10}), GroundSurface::sand);
}

TEST_F(SurfaceMapFixture, EachWheelFindsTheSurfaceUnderItAndSinksIntoSoftGround) {
    // The left half mud, the right half rock; the truck straddles the line.
    flatGround({GroundSurface::mud, GroundSurface::rock}, 2, 1);
    Ref<SceneObject> truck = world.engine().instantiate("Hauler", {0, 1.5f, 0}, {});
    ASSERT_TRUE(truck);
    world.simulate(2);
    int mud = 0, rock = 0;
    float mudHeight = 0, rockHeight = 0;
    for (auto& w : truck->componentsInChildren<Wheel>()) {
        WheelContact contact;
        ASSERT_TRUE(w->groundContact(contact)) << w->object().name();
        const bool left = w->transform().position().x < 0;
        EXPECT_EQ(contact.surface, left ? GroundSurface::mud : GroundSurface::rock)
            << w->object().name();
        (left ? mud : rock) += 1;
        Vector3 centre;
        Quaternion rotation;
        w->worldPose(centre, rotation);
        (left ? mudHeight : rockHeight) += centre.y;
    }
    ASSERT_GT(mud, 0);
    ASSERT_EQ(mud, rock);
    // In the mud a wheel stands on ground that lies its sinkage lower.
    const float sunk = rockHeight / rock - mudHeight / mud;
    const float sinkage = surfaceGrip(GroundSurface::mud).sinkage;
    EXPECT_NEAR(sunk, sinkage, 0.3f * sinkage);
}

} // namespace
} // namespace hh::test
