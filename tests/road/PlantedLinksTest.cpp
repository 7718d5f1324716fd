// Symbolic links planted in the data folder, each pointing at a file of somebody else's: a
// drive through Level1 to its finish (which saves progress and a ghost) writes none of them.
#include "road/GameRun.hpp"
#include "support/TempFolder.hpp"
#include "support/readFile.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh::test {
namespace {

namespace fs = std::filesystem;

TEST(PlantedLinks, ADriveToTheFinishWritesThroughNone) {
    struct Case {
        const char* link;
        const char* victim;
        const char* logged;
    };
    const Case cases[] = {
        {"ghosts/Level1.ghost.tmp", "somebody's notes", "ghost: saved"},
        {"ghosts/Level1.ghost", "somebody's notes", "the ghost is not saved"},
        {"progress.db", "", "symbolic link"},
        {"progress.db-wal", "somebody's notes", "symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        TempFolder folder;
        const fs::path data = folder.path() / "data";
        const fs::path victim = folder.path() / "victim";
        writeFile(victim, c.victim);
        if (std::string(c.link) != "progress.db") {
            ASSERT_TRUE(savedProgress(data).writeInt("LevelID", 1));
        }
        fs::create_directories((data / c.link).parent_path());
        fs::create_symlink(victim, data / c.link);

        const GameRun run = runGame("--headless --scene Level1 --autodrive", data);
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_NE(run.output.find("result: finished"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.logged), std::string::npos) << run.output;
        const std::string after = readFile(victim);
        EXPECT_TRUE(after == c.victim) << "written through the link: " << after.size() << " bytes";
    }
}

} // namespace
} // namespace hh::test
