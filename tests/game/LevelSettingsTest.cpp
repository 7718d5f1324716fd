// The settings as a player sees them in the real level scenes: the frame-time overlay shown
// when it is on, and night (chosen, or the night level's own) dark with every truck's
// headlights on and shining ahead.
#include "level/NightLook.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/SceneAmbient.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ProgressKeys.hpp"
#include "settings/FPS.hpp"
#include "support/TestWorld.hpp"
#include "support/fieldsOf.hpp"
#include "support/objectNamed.hpp"
#include "support/readJson.hpp"
#include "vehicle/Headlamps.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace hh::test {
namespace {

std::vector<std::string> levelNames() {
    std::vector<std::string> names;
    const nlohmann::json table = assetJson("levels.json");
    for (const auto& l : table["levels"])
        names.push_back(l["name"]);
    return names;
}

/// A level started on fresh progress with `truck` and the given keys set to yes (3).
struct Started {
    Started(const std::string& level, int truck, std::vector<std::string_view> yes) {
        EXPECT_TRUE(world.prefs().writeInt(keys::kTruckID, truck).ok());
        for (std::string_view key : yes)
            EXPECT_TRUE(world.prefs().writeInt(key, keys::kYes).ok());
        EXPECT_TRUE(world.engine().loadSceneNow(level).ok());
        world.step(3);
    }
    TestWorld world;
};

/// What a player sees of the night in a started level.
struct NightSeen {
    bool headlightsOn = false;
    float ahead = 0;     ///< cosine between the headlights and the truck's heading
    float dip = 0;       ///< sine of the beam's angle below the truck's level
    float brightest = 0; ///< the strongest directional light shining
    float ambient = 0;   ///< the sky light's brightest channel
};

NightSeen seen(Scene& scene) {
    NightSeen s;
    Ref<SceneObject> truck = scene.findWithTag("Player");
    EXPECT_TRUE(truck);
    if (!truck) return s;
    Ref<Headlamps> lamps = truck->component<Headlamps>();
    EXPECT_TRUE(lamps) << "every truck has headlights";
    for (const Ref<Light>& l : scene.findComponents<Light>()) {
        const bool shining = l->enabled() && l->object().activeInHierarchy();
        if (l->kind == Light::Kind::Directional && shining)
            s.brightest = std::max(s.brightest, l->intensity);
        if (lamps && lamps->lights && &l->object() == lamps->lights.get() && shining &&
            l->kind == Light::Kind::Spot && l->intensity > 0) {
            s.headlightsOn = true;
            const Vector3 beam = l->object().transform().forward();
            s.ahead = dot(beam, truck->transform().forward());
            s.dip = -dot(beam, truck->transform().up());
        }
    }
    for (const Ref<SceneAmbient>& a : scene.findComponents<SceneAmbient>())
        if (a->enabled() && a->object().activeInHierarchy()) {
            s.ambient = std::max({a->color.r, a->color.g, a->color.b}) * a->intensity;
            break;
        }
    return s;
}

TEST(LevelSettings, TheFrameTimeOverlayShowsInEveryLevelWhenItIsOn) {
    for (const std::string& level : levelNames()) {
        for (bool on : {true, false}) {
            SCOPED_TRACE(level + (on ? " with ShowFPS" : " without"));
            Started l(level, 0,
                      on ? std::vector<std::string_view>{keys::kShowFPS}
                         : std::vector<std::string_view>{});
            Ref<FPS> fps = l.world.scene().findComponent<FPS>();
            ASSERT_TRUE(fps);
            EXPECT_TRUE(fps->object().activeInHierarchy());
            EXPECT_EQ(fps->enabled(), on);
            EXPECT_EQ(fps->shown().text.empty(), !on) << "drawn into the overlay";
            EXPECT_FALSE(objectNamed(l.world.scene(), "Overlay").activeSelf())
                << "the level's overlay object stays hidden without \"Overlay\"";
        }
    }
}

TEST(LevelSettings, NightIsDarkWithTheHeadlightsOnAndAheadOnEveryLevel) {
    for (const std::string& level : levelNames()) {
        const bool nightLevel = level == "Level7";
        for (bool chosen : {true, false}) {
            SCOPED_TRACE(level + (chosen ? " with NightMode" : " without"));
            Started l(level, 0,
                      chosen ? std::vector<std::string_view>{keys::kNightMode}
                             : std::vector<std::string_view>{});
            const NightSeen s = seen(l.world.scene());
            const bool night = chosen || nightLevel;
            EXPECT_EQ(l.world.scene().findComponent<NightLook>()->isNight(), night);
            EXPECT_EQ(s.headlightsOn, night);
            if (night) {
                EXPECT_GT(s.ahead, 0.95f);
                EXPECT_LT(s.brightest, 0.3f) << "a faint moon, no sun";
                EXPECT_LT(s.ambient, 0.2f);
            } else {
                EXPECT_GT(s.brightest, 0.5f) << "the sun";
            }
        }
    }
}

TEST(LevelSettings, EveryTruckLightsTheRoadAheadAtNight) {
    const nlohmann::json menu = assetJson("scenes/MainMenu.json");
    const nlohmann::json trucks = fieldsOf(menu, "VehicleSelect")["vehicles"];
    for (int id = 0; id < static_cast<int>(trucks.size()); ++id) {
        for (const char* level : {"Level7", "Level1"}) {
            SCOPED_TRACE(trucks[static_cast<std::size_t>(id)].get<std::string>() + " on " + level);
            Started l(level, id, {keys::kNightMode});
            const NightSeen s = seen(l.world.scene());
            EXPECT_TRUE(s.headlightsOn);
            EXPECT_GT(s.ahead, 0.95f);
            // Dipped, so that the beam meets the road ahead (level, it lit the road only
            // under the truck's nose, out of the camera's sight).
            EXPECT_GT(s.dip, 0.05f);
        }
    }
}

} // namespace
} // namespace hh::test
