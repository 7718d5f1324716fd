// The ghost file: what is written reads back, every damaged or foreign file is refused with
// what is wrong, no scene name leads out of the ghosts folder, and no link planted in it
// is written or read through.
#include "level/run/GhostFile.hpp"
#include "support/TempFolder.hpp"
#include "support/readFile.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace hh::test {
namespace {

/// A run of three steps with a still part and a turning one.
RunRecording threeSteps() {
    RunRecording run;
    run.level = "Level1";
    run.finishTime = 0.04f;
    run.parts = {{"Body", {{0, 0.5f, 0}, {}}, false}, {"Wheel", {{1, -0.5f, 0}, {}}, false}};
    run.meshes = {{0, "models/Hauler.glb", {{0, 0.1f, 0}, {}}, {1, 1, 1}, 3},
                  {1, "primitive:cylinder", {}, {0.5f, 0.5f, 0.5f}, 1}};
    // The steps fall at 0, 0.02 and 0.04 s, and the last one matches the finish time. The root
    // moves 1 m and turns 10 degrees a step.
    for (int i = 0; i < 3; ++i) {
        RunRecording::Step s;
        s.time = 0.02f * i;
        s.root = {{1.0f * i, 2, 3}, Quaternion::euler(0, 10.0f * i, 0)};
        s.speed = 10.0f + i;
        s.fuel = 100.0f - i;
        s.distance = 1.0f * i;
        // The Body repeats its start pose in every step, while the Wheel keeps its place and turns
        // to 0, 30 and 60 degrees.
        run.add(s, {run.parts[0].start, {{1, -0.5f, 0}, Quaternion::euler(30.0f * i, 0, 0)}});
    }
    // Has to follow the last add: both parts were listed as not moving, and the flags are worked
    // out from the recorded steps.
    run.markMovingParts();
    return run;
}

// Overwrites four bytes in place, lowest byte first, as the file stores its numbers: 100000
// becomes a0 86 01 00. The string keeps its length, so later offsets stay valid; it must already
// reach at + 4.
void putU32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

TEST(GhostFile, WhatIsWrittenReadsBack) {
    const RunRecording run = threeSteps();
    Result<RunRecording> back = GhostFile::decode(GhostFile::encode(run));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->level, "Level1");
    EXPECT_EQ(back->finishTime, run.finishTime);
    ASSERT_EQ(back->steps.size(), 3u);
    ASSERT_EQ(back->parts.size(), 2u);
    EXPECT_FALSE(back->parts[0].moving);
    EXPECT_TRUE(back->parts[1].moving);
    ASSERT_EQ(back->meshes.size(), 2u);
    EXPECT_EQ(back->meshes[0].mesh, "models/Hauler.glb");
    EXPECT_EQ(back->meshes[0].materials, 3u);
    EXPECT_EQ(back->meshes[1].scale.x, 0.5f);
    for (std::size_t i = 0; i < 3; ++i) {
        // Root positions, speed and fuel come back exactly, so they are compared without a
        // tolerance.
        EXPECT_EQ(back->steps[i].root.position.x, run.steps[i].root.position.x);
        EXPECT_EQ(back->steps[i].speed, run.steps[i].speed);
        EXPECT_EQ(back->steps[i].fuel, run.steps[i].fuel);
        // Rotations and part poses are kept to 16 bits.
        EXPECT_NEAR(angleBetween(back->steps[i].root.rotation, run.steps[i].root.rotation), 0,
                    0.05f);
        EXPECT_NEAR(angleBetween(back->partAt(1, run.steps[i].time).rotation,
                                 Quaternion::euler(30.0f * i, 0, 0)),
                    0, 0.05f);
    }
    // Between two samples the pose is between them.
    EXPECT_NEAR(back->rootAt(0.01).position.x, 0.5f, 1e-4f);
    // 0.01 s is halfway between the first two steps, so x lies halfway from 0 to 1 and the turn
    // halfway from 0 to 10 degrees.
    EXPECT_NEAR(angleBetween(back->rootAt(0.01).rotation, Quaternion::euler(0, 5, 0)), 0, 0.05f);
}

TEST(GhostFile, TheFuzzersSeedIsAGhostFile) {
    Result<RunRecording> seed =
        GhostFile::load(std::string(HILLHAUL_TEST_DATA_DIR) + "/ghosts/three-steps.ghost");
    ASSERT_TRUE(seed) << seed.error();
    EXPECT_EQ(seed->steps.size(), 3u);
    EXPECT_TRUE(seed->parts[1].moving);
    // The size of the seed when encoded again. A change to the layout of the format shows up here,
    // or in the load above, as a sign that the stored seed no longer fits.
    EXPECT_EQ(GhostFile::encode(seed.value()).size(), 347u);
}

TEST(GhostFile, DamagedAndForeignFilesAreRefusedSayingWhy) {
    const std::string good = GhostFile::encode(threeSteps());
    // Offsets in the header: magic 8, version 4, finish time 4, level name 2 + 6.
    constexpr std::size_t kVersionAt = 8, kCountsAt = 24;
    std::string badVersion = good;
    putU32(badVersion, kVersionAt, 2);
    std::string hugeSteps = good;
    putU32(hugeSteps, kCountsAt + 8, 0xffffffffu);
    std::string moreSteps = good;
    // Four steps are well within the limits, so this one is caught by the data running out and not
    // by the check on the count.
    putU32(moreSteps, kCountsAt + 8, 4);
    std::string hugeParts = good;
    putU32(hugeParts, kCountsAt, 100000);
    std::string manyPoses = good; // within each limit, too many together
    putU32(manyPoses, kCountsAt, 64);
    // 64 parts and 1048576 steps each pass alone, but together they ask for 67108864 poses, so the
    // product needs a limit of its own.
    putU32(manyPoses, kCountsAt + 8, 1u << 20);
    std::string noSteps = good;
    putU32(noSteps, kCountsAt + 8, 0);
    std::string outOfPath = good;
    const std::size_t mesh = outOfPath.find("models/Hauler.glb");
    // The new path has the same 17 characters as the old one. The stored length and what follows
    // stay right, and the path itself is the one thing wrong.
    outOfPath.replace(mesh, 17, "../../../etc/pass");
    std::string notFinite = good;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The finish time sits at offset 12, after the magic and the version. Its bytes are copied in
    // because the string has no float to assign to.
    std::memcpy(&notFinite[12], &nan, 4);
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    // Each case names a piece of the message it expects, so a file refused for another reason
    // fails the test. A cut inside the 8-byte magic counts as a wrong magic, not as a truncated
    // header; the cut at 20 bytes falls within the level name.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"cut in the magic", good.substr(0, 5), "wrong magic"},
        {"cut in the header", good.substr(0, 20), "truncated in the header"},
        {"cut in the meshes", good.substr(0, good.find("primitive")), "truncated in the meshes"},
        {"cut in the steps", good.substr(0, good.size() - 3), "truncated in the steps"},
        {"bytes after the steps", good + "x", "bytes after the last step"},
        {"wrong magic", "HHGHOSX" + good.substr(7), "wrong magic"},
        {"a later version", badVersion, "version 2"},
        {"huge step count", hugeSteps, "beyond the limits"},
        {"huge part count", hugeParts, "beyond the limits"},
        {"a step more than the file holds", moreSteps, "truncated in the steps"},
        {"too many part poses", manyPoses, "steps of 64 parts"},
        {"no steps", noSteps, "no steps"},
        {"a mesh outside the assets", outOfPath, "not an asset"},
        {"a finish time that is not a number", notFinite, "not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Result<RunRecording> read = GhostFile::decode(c.bytes);
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().find(c.says), std::string::npos) << read.error();
    }
}

// A link in place of the temporary file does not stop the save, while a link in place of the ghost
// or its folder makes both save and load refuse. In none of the three cases may the link's target
// change.
TEST(GhostFile, NoLinkInTheGhostsFolderIsFollowed) {
    namespace fs = std::filesystem;
    const RunRecording run = threeSteps();
    enum class Planted { Temporary, Ghost, Folder };
    struct Case {
        const char* what;
        Planted planted;
        bool saved; ///< whether the ghost is saved all the same
    };
    const Case cases[] = {
        {"the temporary file a link", Planted::Temporary, true},
        {"the ghost a link", Planted::Ghost, false},
        {"the ghosts folder a link", Planted::Folder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path ghosts = folder.path() / "data" / "ghosts";
        const fs::path file = ghosts / "Level1.ghost";
        const fs::path victim = folder.path() / "victim";
        const fs::path victimFolder = folder.path() / "elsewhere";
        writeFile(victim, "somebody's notes");
        fs::create_directories(victimFolder);
        if (c.planted == Planted::Folder) {
            // Creates the parent alone, since the name "ghosts" has to be free for the link
            // itself.
            fs::create_directories(ghosts.parent_path());
            fs::create_directory_symlink(victimFolder, ghosts);
        } else {
            fs::create_directories(ghosts);
            // The temporary file is the ghost's path with ".tmp" added, the name under which save
            // would meet the link.
            fs::create_symlink(
                victim, c.planted == Planted::Ghost ? file : fs::path(file.string() + ".tmp"));
        }

        const Status saved = GhostFile::save(file, run);
        EXPECT_EQ(saved.ok(), c.saved) << (saved ? "" : saved.error());
        if (!saved) {
            EXPECT_NE(saved.error().find("symbolic link"), std::string::npos);
        }
        // Checked after the successful save as well: the ghost must not have been written through
        // the link into the file it points to.
        EXPECT_EQ(readFile(victim), "somebody's notes");
        EXPECT_TRUE(fs::is_empty(victimFolder));
        // With the folder a link, the place it leads to is empty, yet the error has to name the
        // symbolic link and not a missing file.
        const Result<RunRecording> read = GhostFile::load(file);
        EXPECT_EQ(read.ok(), c.saved) << (read ? "" : read.error());
        if (!read) {
            EXPECT_NE(read.error().find("symbolic link"), std::string::npos);
        }
    }
}

TEST(GhostFile, EverySceneNameStaysInsideTheGhostsFolder) {
    struct Case {
        const char* scene;
        const char* file;
    };
    // Letters and digits stay, and the other characters here become % and two hex digits: a space
    // is %20, a dot %2E, a slash %2F, a backslash %5C. With no separators or dots left,
    // "../../etc/passwd" is one plain file name. The empty name becomes a lone %, which differs
    // from an escape by having no digits after it.
    const Case cases[] = {
        {"Level1", "Level1.ghost"},
        {"Free Mode", "Free%20Mode.ghost"},
        {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.ghost"},
        {"a/b\\c", "a%2Fb%5Cc.ghost"},
        {"", "%.ghost"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path p = GhostFile::pathFor("/data", c.scene);
        EXPECT_EQ(p, std::filesystem::path("/data/ghosts") / c.file) << c.scene;
    }
}

} // namespace
} // namespace hh::test
