// The way back from the edge of the world: driven straight backwards from its start, the
// truck of every level (and of the test course) ends on the failure panel, "Left the course",
// before the walls inside the ground's edge, and free mode's truck at a wall; none drives off
// the ground and falls.
#include "level/ItemManager.hpp"
#include "level/ShowObjective.hpp"
#include "platform/input/KeyScript.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Label.hpp"
#include "progress/ProgressKeys.hpp"
#include "support/TestWorld.hpp"
#include "support/readJson.hpp"
#include "vehicle/TowHitch.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace hh::test {
namespace {

std::vector<std::string> levelsAndTheCourse() {
    std::vector<std::string> names;
    const nlohmann::json table = assetJson("levels.json");
    for (const auto& l : table["levels"])
        names.push_back(l["name"]);
    names.push_back("TestCourse");
    return names;
}

/// The first object of that name, shown or hidden.
const SceneObject* named(const Scene& scene, std::string_view name) {
    for (const auto& o : scene.objects())
        if (o->name() == name) return o.get();
    return nullptr;
}

TEST(WorldEdge, DrivenBackwardsFromTheStartEachTruckLeavesTheCourseOrMeetsAWallNeverFalls) {
    for (const std::string& level : levelsAndTheCourse()) {
        SCOPED_TRACE(level);
        // The objective closed as soon as it shows; then reverse (R) and the throttle held
        // for 80 s of driving, the tank kept full.
        auto keys = KeyScript::parse("620:R 630-5430:Up");
        ASSERT_TRUE(keys.ok());
        TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR,
                        std::make_unique<KeyScript>(std::move(keys.value())));
        ASSERT_TRUE(world.prefs().writeInt(keys::kTruckID, 0).ok());
        ASSERT_TRUE(world.engine().loadSceneNow(level).ok());
        bool closed = false;
        for (int frame = 0; frame < 600; ++frame) {
            world.step();
            const SceneObject* panel = named(world.scene(), "ObjectivePanel");
            if (!closed && panel && panel->activeInHierarchy()) {
                world.scene().findComponent<ShowObjective>()->closeButton();
                closed = true;
            }
        }
        ASSERT_TRUE(closed) << "the objective showed";
        Scene& scene = world.scene();
        Ref<TerrainCollider> ground = scene.findComponent<TerrainCollider>();
        ASSERT_TRUE(ground);
        Ref<ItemManager> run = scene.findComponent<ItemManager>();
        ASSERT_TRUE(run);
        // On a towing level the trailer is taken off first: a truck reversing with it folds
        // the pair up long before any edge.
        if (Ref<TowHitch> tow = scene.findComponent<TowHitch>(); tow && tow->towed)
            scene.destroy(*tow->towed);
        const Vector3 corner = ground->transform().position();
        const Vector3 start = scene.findWithTag("Player")->transform().position();
        float farthest = 0, lowest = 1e9f;
        Vector3 at = start;
        for (int frame = 600; frame < 5500; ++frame) {
            run->TotalFuel = 100;
            world.step();
            Ref<SceneObject> truck = scene.findWithTag("Player");
            ASSERT_TRUE(truck);
            // A truck creeping forward at rest brakes when asked to reverse (its controller
            // counts it as going forward), as on the cargo levels' start with the crate on
            // the bed: it is rolled back a little once, as the player would let it roll.
            if (frame == 640) {
                Ref<RigidBody> body = truck->component<RigidBody>();
                body->setVelocity(truck->transform().forward() * -1.0f);
            }
            at = truck->transform().position();
            farthest = std::max(farthest, distance(at, start));
            lowest = std::min(lowest, at.y - ground->heightAt(at));
        }
        // It stayed on the ground and drove back: in free mode to a wall inside the ground's
        // edge, in a level into the zone before the wall, which fails the run with its cause.
        auto fromEdge = [&](Vector3 p) {
            return std::min({p.x - corner.x, corner.x + ground->size.x - p.x, p.z - corner.z,
                             corner.z + ground->size.z - p.z});
        };
        const float nearest = fromEdge(at);
        const bool free = level == "FreeMode";
        EXPECT_GT(farthest, 10.0f) << "it drove backwards";
        EXPECT_GT(nearest, 6.0f) << "inside the walls";
        EXPECT_LT(nearest, free ? 12.0f : 20.0f) << "at the edge, " << farthest << " m back";
        EXPECT_GT(lowest, -1.0f) << "it stayed on the ground";
        const SceneObject* failed = named(scene, "FailedMenu");
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->activeSelf(), !free);
        EXPECT_EQ(named(scene, "FailedCause")->component<Label>()->text,
                  free ? "" : "Left the course");
    }
}

} // namespace
} // namespace hh::test
