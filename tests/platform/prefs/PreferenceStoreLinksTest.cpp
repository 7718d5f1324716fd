// Symbolic links planted in the data folder under the store's names: none is followed, so
// nothing outside the folder is ever written; the store says so and saves nothing.
#include "platform/prefs/PreferenceStore.hpp"

#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "support/readFile.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace hh::test {
namespace {

namespace fs = std::filesystem;

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(PreferenceStoreLinks, NoLinkUnderTheStoresNamesIsFollowed) {
    struct Case {
        const char* link;   ///< the name planted, beside progress.db
        bool storeThere;    ///< a sound progress.db (15400 coins) is beside it
        const char* victim; ///< what the link points to holds
        int coins;          ///< what the store reads
    };
    const Case cases[] = {
        {"progress.db", false, "", 0}, // an empty file would become the store
        {"progress.db", false, "somebody's notes", 0},
        {"progress.db-wal", true, "somebody's notes", 15400},
        {"progress.db-shm", true, "somebody's notes", 15400},
        {"progress.db-journal", true, "somebody's notes", 15400},
        {"progress.db.new", false, "", 0}, // a replacement cut short would be taken in
        {"progress.db.new", true, "", 15400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + (c.storeThere ? " beside a store" : "") + ", victim '" +
                     c.victim + "'");
        TempFolder folder;
        const fs::path data = folder.path() / "data";
        const fs::path file = data / "progress.db";
        const fs::path victim = folder.path() / "victim";
        writeFile(victim, c.victim);
        ::chmod(victim.c_str(), 0644);
        if (c.storeThere) {
            ASSERT_TRUE(PreferenceStore::openFile(file).writeInt("Coins", 15400));
        } else {
            fs::create_directories(data);
        }
        fs::create_symlink(victim, data / c.link);

        {
            LogCapture log;
            PreferenceStore store = PreferenceStore::openFile(file);
            EXPECT_EQ(store.readInt("Coins"), c.coins);
            EXPECT_FALSE(store.canSave());
            EXPECT_NE(store.whyNotSaved().find("symbolic link"), std::string::npos)
                << store.whyNotSaved();
            EXPECT_EQ(log.count("symbolic link"), 1) << log.text();
            EXPECT_FALSE(store.writeInt("Coins", 1));
            EXPECT_FALSE(store.update([](PreferenceEdit& e) { e.writeInt("Truck1", 3); }));
            EXPECT_FALSE(store.eraseAll());
        }
        EXPECT_EQ(readFile(victim), c.victim);
        EXPECT_EQ(modeOf(victim), 0644u);
        EXPECT_TRUE(fs::is_symlink(data / c.link)) << "left where it was, for the player to see";
    }
}

} // namespace
} // namespace hh::test
