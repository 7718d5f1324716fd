// The run recorded, kept as the level's ghost when it is the fastest, and the ghost drawn on
// the next run: the truck's look without its body, following the recorded poses on the run's
// clock. A ghost file that cannot be read is named in the log and left alone.
#include "level/run/RunGhost.hpp"
#include "level/LevelWorld.hpp"
#include "level/run/GhostFile.hpp"
#include "level/run/RunRecorder.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "support/readFile.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace hh::test {
namespace {

/// The small level with a finish 16 m ahead of the truck, a truck (with a sound, no
/// controller) whose body stays put on it and whose wheel turns (the test turns it), the
/// run's recorder and the ghost; `extra` adds objects.
std::string ghostLevel(const std::string& extra = "") {
    return levelScene(zone("finishZone", 10, R"({"type": "FinishTrigger"})") + R"(,
        {"id": "body", "name": "Body", "parent": "truck", "position": [0, 0.5, 0],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:box"}}]},
        {"id": "wheel", "name": "Wheel", "parent": "truck", "position": [1, -0.5, 0],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:cylinder"}}]},
        {"id": "recorder", "name": "Recorder", "components": [{"type": "RunRecorder"}]},
        {"id": "ghost", "name": "Ghost", "components": [{"type": "RunGhost"}]})" +
                          extra,
                      R"({"type": "AudioSource", "fields": {"playOnAwake": false}})");
}

std::unique_ptr<PreferenceStore> storeIn(const TempFolder& folder) {
    return std::make_unique<PreferenceStore>(
        PreferenceStore::openFile(folder.path() / "progress.db"));
}

/// A level world on a store kept in `folder`, so ghosts are saved beside it.
struct GhostWorld {
    explicit GhostWorld(const TempFolder& folder, const std::string& extra = "")
        : world(registerAllComponents(), HILLHAUL_ASSETS_DIR, nullptr, storeIn(folder)) {
        world.load(ghostLevel(extra), "Level1");
        world.step();
    }
    TestWorld world;
    Scene& scene() { return world.scene(); }
    SceneObject& truck() { return *scene().findWithTag("Player"); }
    ItemManager& run() { return *scene().findComponent<ItemManager>(); }
    RunRecorder& recorder() { return *scene().findComponent<RunRecorder>(); }
    RunGhost& ghost() { return *scene().findComponent<RunGhost>(); }
    /// Drives the truck to the finish, turning its wheel; the truck's positions by run time.
    std::map<double, Vector3> driveToTheFinish(float speed = 8) {
        std::map<double, Vector3> at;
        truck().component<RigidBody>()->setVelocity({speed, 0, 0});
        for (int i = 0; i < 60 * 20 && !recorder().complete(); ++i) {
            world.step();
            truck().findChild("Wheel")->transform().setLocalEulerAngles({i * 7.0f, 0, 0});
            at[run().runSeconds()] = truck().transform().position();
        }
        return at;
    }
};

TEST(RunGhost, AFinishedRunIsSavedAndTheNextRunShowsItFollowingThePoses) {
    TempFolder data;
    const std::filesystem::path file = GhostFile::pathFor(data.path(), "Level1");
    std::map<double, Vector3> driven;
    {
        GhostWorld first(data);
        EXPECT_FALSE(first.ghost().ghost()) << "no ghost before the first finish";
        driven = first.driveToTheFinish();
        ASSERT_TRUE(first.recorder().complete());
        EXPECT_EQ(first.run().outcome(), LevelOutcome::Finished);
        const RunRecording& run = first.recorder().recording();
        EXPECT_EQ(run.finishTime, first.run().outcomeTime());
        EXPECT_GT(run.steps.back().distance, 14.0f);
        ASSERT_EQ(run.parts.size(), 2u);
        EXPECT_FALSE(run.parts[0].moving) << "the body stays put on the truck";
        EXPECT_TRUE(run.parts[1].moving) << "the wheel turns";
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ((std::filesystem::status(file).permissions() & std::filesystem::perms::all),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    GhostWorld second(data);
    RunGhost& ghost = second.ghost();
    ASSERT_TRUE(ghost.ghost());
    // The look only: the two meshes, nothing that collides, weighs, sounds or is the player.
    SceneObject& self = ghost.object();
    std::vector<Ref<MeshRenderer>> meshes = self.componentsInChildren<MeshRenderer>();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0]->mesh.path, "primitive:box");
    EXPECT_EQ(meshes[1]->mesh.path, "primitive:cylinder");
    EXPECT_TRUE(self.componentsInChildren<RigidBody>().empty());
    EXPECT_TRUE(self.componentsInChildren<Collider>().empty());
    EXPECT_TRUE(self.componentsInChildren<AudioSource>().empty());
    EXPECT_EQ(second.scene().findAllWithTag("Player").size(), 1u);

    // Drawn see-through after the opaque world; gone while it stands in the player's truck at
    // the start, whole once it has driven clear of it.
    Ref<Material> paint = meshes[0]->sharedMaterials[0];
    ASSERT_TRUE(paint);
    EXPECT_EQ(paint->shader, "Ghost");
    EXPECT_GT(paint->renderQueue, Material::kTransparentQueue);
    EXPECT_LT(paint->color.a, 0.01f);

    // This run's truck stands still; the ghost drives on where the first truck drove, and
    // its wheel turns as the first one did.
    const RunRecording& recorded = *ghost.ghost();
    int checked = 0;
    for (int i = 0; i < 100; ++i) {
        second.world.step();
        const double t = second.run().runSeconds();
        auto near = driven.lower_bound(t);
        if (near == driven.end()) break;
        EXPECT_NEAR(self.transform().position().x, near->second.x, 0.25f) << "at " << t;
        const RunPose wheel = recorded.partAt(1, t);
        EXPECT_NEAR(dot(self.child(1).transform().localRotation() * Vector3{0, 1, 0},
                        wheel.rotation * Vector3{0, 1, 0}),
                    1.0f, 1e-4f);
        ++checked;
    }
    EXPECT_GT(checked, 90);
    EXPECT_FLOAT_EQ(paint->color.a, ghost.tint.a) << "13 m clear of the truck";
    EXPECT_NEAR(second.truck().transform().position().x, -6.0f, 0.01f);

    // Frozen time: the ghost waits with the run's clock, then goes on.
    const Vector3 before = self.transform().position();
    second.world.engine().setTimeScale(0);
    second.world.step(30);
    EXPECT_EQ(self.transform().position().x, before.x);
    second.world.engine().setTimeScale(1);
    second.world.step(10);
    EXPECT_GT(self.transform().position().x, before.x);
}

// A trailer hitched to the truck's body from outside it (as the towing levels make one) is
// part of the ghost, posed in the truck's frame: this one has no body of its own and stands
// still while the truck drives off, so its ghost must stand still in the world too.
TEST(RunGhost, ATrailerHitchedFromOutsideTheTruckIsPartOfTheGhost) {
    const std::string trailer = R"(,
        {"id": "trailer", "name": "Trailer", "position": [-9, 0.5, 0],
         "components": [{"type": "HitchJoint", "fields": {"connectedBody": {"object": "truck", "component": "RigidBody"}}},
           {"type": "MeshRenderer", "fields": {"mesh": "primitive:cylinder"}}]})";
    TempFolder data;
    {
        GhostWorld first(data, trailer);
        first.driveToTheFinish();
        ASSERT_TRUE(first.recorder().complete());
        const RunRecording& run = first.recorder().recording();
        ASSERT_EQ(run.parts.size(), 3u);
        EXPECT_EQ(run.parts[2].name, "Trailer");
        EXPECT_TRUE(run.parts[2].moving) << "the truck drove away from it";
        EXPECT_EQ(first.recorder().firstTowedPart(), 2u);
    }
    GhostWorld second(data, trailer);
    SceneObject& self = second.ghost().object();
    ASSERT_EQ(self.componentsInChildren<MeshRenderer>().size(), 3u);
    for (int i = 0; i < 60; ++i) {
        second.world.step();
        const Vector3 at = self.child(2).transform().position();
        EXPECT_NEAR(at.x, -9.0f, 0.02f) << "frame " << i;
        EXPECT_NEAR(at.y, 0.5f, 0.02f) << "frame " << i;
        EXPECT_NEAR(at.z, 0.0f, 0.02f) << "frame " << i;
    }
}

TEST(RunGhost, OnlyAFasterFinishReplacesTheSavedGhost) {
    struct Case {
        const char* what;
        float savedTime; ///< finish time of the ghost already saved
        bool replaced;
    };
    for (const Case& c :
         {Case{"the saved one was faster", 1.0f, false}, Case{"as fast as this one", -1, false},
          Case{"the saved one was slower", 500.0f, true}}) {
        SCOPED_TRACE(c.what);
        TempFolder data;
        const std::filesystem::path file = GhostFile::pathFor(data.path(), "Level1");
        float thisRun = 0;
        {
            // A first finish gives the file; its time is then set as the case needs.
            GhostWorld first(data);
            first.driveToTheFinish();
            thisRun = first.recorder().recording().finishTime;
        }
        Result<RunRecording> saved = GhostFile::load(file);
        ASSERT_TRUE(saved) << saved.error();
        saved->finishTime = c.savedTime < 0 ? thisRun : c.savedTime;
        ASSERT_TRUE(GhostFile::save(file, saved.value()).ok());
        const std::string before = readFile(file);

        GhostWorld second(data);
        second.driveToTheFinish();
        ASSERT_EQ(second.recorder().recording().finishTime, thisRun) << "the same drive";
        EXPECT_EQ(readFile(file) != before, c.replaced);
    }
}

TEST(RunGhost, AGhostFileThatCannotBeReadIsNamedOnceAndKeptUntilABetterRun) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    TempFolder made;
    std::string good;
    {
        GhostWorld first(made);
        first.driveToTheFinish();
        good = readFile(GhostFile::pathFor(made.path(), "Level1"));
    }
    RunRecording foreign = GhostFile::decode(good).value();
    foreign.level = "Level2";
    const Case cases[] = {
        {"empty", "", "empty"},
        {"truncated", good.substr(0, good.size() / 2), "truncated"},
        {"another program's", "PNG\r\n" + good, "wrong magic"},
        {"of another level", GhostFile::encode(foreign), "recorded in 'Level2'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder data;
        const std::filesystem::path file = GhostFile::pathFor(data.path(), "Level1");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << c.bytes;
        LogCapture log;
        GhostWorld world(data);
        EXPECT_FALSE(world.ghost().ghost());
        EXPECT_EQ(log.count(file.string()), 1) << log.text();
        EXPECT_NE(log.text().find(c.says), std::string::npos) << log.text();
        EXPECT_EQ(readFile(file), c.bytes) << "left as it was";
        // A finish is better than a ghost that cannot be shown; the old file is kept aside.
        world.driveToTheFinish();
        EXPECT_TRUE(GhostFile::load(file)) << "the new ghost";
        std::filesystem::path aside = file;
        aside += ".damaged";
        if (std::string(c.what) != "of another level") {
            EXPECT_EQ(readFile(aside), c.bytes);
        }
    }
}

} // namespace
} // namespace hh::test
