// Several stores on one file, as two games (or a game and the prefs command) on one data
// folder: a change reads what the file holds under its write lock and commits in the same
// transaction, whole or not at all, so no store writes back a value another has changed.
#include "platform/prefs/PreferenceStore.hpp"

#include "support/ChildProcess.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "support/WriteLock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace hh::test {
namespace {

namespace fs = std::filesystem;

Status add(PreferenceStore& store, std::string_view key, int amount) {
    return store.update(
        [&](PreferenceEdit& saved) { saved.writeInt(key, saved.readInt(key) + amount); });
}

TEST(PreferenceStoreSharing, AChangeBuildsOnWhatAnotherStoreSavedMeanwhile) {
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    {
        PreferenceStore seed = PreferenceStore::openFile(file);
        ASSERT_TRUE(seed.writeInt("Coins", 15400));
        ASSERT_TRUE(seed.writeInt("TruckID", 0));
    }
    // Both read 15400 when they start; one finishes a level, the other buys.
    PreferenceStore level = PreferenceStore::openFile(file);
    PreferenceStore garage = PreferenceStore::openFile(file);
    ASSERT_TRUE(add(level, "Coins", 5100));
    ASSERT_TRUE(garage.writeInt("TruckID", 2));
    ASSERT_TRUE(add(garage, "Coins", -300));

    EXPECT_EQ(garage.readInt("Coins"), 20200) << "the change took the balance as saved";
    EXPECT_EQ(level.readInt("Coins"), 20500) << "as its own last change left it";
    EXPECT_EQ(level.readInt("TruckID"), 0) << "a key no change read stays this store's";
    level.reread("Coins");
    EXPECT_EQ(level.readInt("Coins"), 20200);
    EXPECT_EQ(PreferenceStore::openFile(file).readInt("Coins"), 20200);
}

// Processes that start together and change the same counters as fast as they can: every
// change that said it was saved is in the file, none twice. A change may time out on the
// lock under heavy load; it then says so and counts for nothing.
TEST(PreferenceStoreSharing, ProcessesChangingAtOnceLoseNothing) {
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    { ASSERT_TRUE(PreferenceStore::openFile(file).writeInt("Coins", 1000)); }
    constexpr int kProcesses = 4, kChanges = 40;
    const std::vector<int> codes = inChildrenAtOnce(kProcesses, [&](int) {
        LogCapture quiet;
        PreferenceStore store = PreferenceStore::openFile(file);
        int saved = 0;
        for (int i = 0; i < kChanges; ++i) {
            const Status changed = store.update([&](PreferenceEdit& e) {
                e.writeInt("Coins", e.readInt("Coins") + 3);
                e.writeInt("Changes", e.readInt("Changes") + 1);
            });
            if (changed) ++saved;
        }
        return saved;
    });
    int saved = 0;
    for (int code : codes) {
        EXPECT_GT(code, 0) << "every process got some changes in";
        saved += std::max(code, 0);
    }
    PreferenceStore result = PreferenceStore::openFile(file);
    EXPECT_EQ(result.readInt("Changes"), saved);
    EXPECT_EQ(result.readInt("Coins"), 1000 + 3 * saved);
}

// Games started at the same moment on a new data folder each find the file new; every one
// of them ends up saving to it, none in memory only.
TEST(PreferenceStoreSharing, AFileMadeByManyAtOnceServesThemAll) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder folder;
        const fs::path file = folder.path() / "data" / "progress.db";
        constexpr int kProcesses = 6;
        const std::vector<int> codes = inChildrenAtOnce(kProcesses, [&](int p) {
            LogCapture log;
            PreferenceStore store = PreferenceStore::openFile(file);
            if (!store.canSave()) return 10;
            if (!store.writeInt("Game" + std::to_string(p), p)) return 11;
            return log.lines().empty() ? 0 : 12;
        });
        for (int code : codes)
            EXPECT_EQ(code, 0);
        PreferenceStore result = PreferenceStore::openFile(file);
        for (int p = 0; p < kProcesses; ++p)
            EXPECT_EQ(result.readInt("Game" + std::to_string(p)), p) << p;
    }
}

// Another process holds the write lock past the store's timeout: the change keeps nothing,
// in the file or in memory, and says why; once the lock is free the same change goes in.
TEST(PreferenceStoreSharing, AChangeIsSavedWholeOrNotAtAll) {
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    PreferenceStore store = PreferenceStore::openFile(file);
    ASSERT_TRUE(store.writeInt("Coins", 29400));
    auto buy = [&] {
        return store.update([](PreferenceEdit& saved) {
            saved.writeInt("Engine0", saved.readInt("Engine0") + 1);
            saved.writeInt("Coins", saved.readInt("Coins") - 300);
        });
    };
    LogCapture log;
    {
        WriteLock other(file);
        ASSERT_TRUE(other.held());
        const Status bought = buy();
        ASSERT_FALSE(bought);
        EXPECT_NE(bought.error().find("locked"), std::string::npos) << bought.error();
    }
    EXPECT_EQ(log.count("Cannot save a change"), 1);
    EXPECT_EQ(store.readInt("Coins"), 29400);
    EXPECT_FALSE(store.has("Engine0"));
    {
        PreferenceStore saved = PreferenceStore::openFile(file);
        EXPECT_EQ(saved.readInt("Coins"), 29400);
        EXPECT_FALSE(saved.has("Engine0"));
    }

    ASSERT_TRUE(buy());
    PreferenceStore saved = PreferenceStore::openFile(file);
    EXPECT_EQ(saved.readInt("Coins"), 29100);
    EXPECT_EQ(saved.readInt("Engine0"), 1);
}

// A change that throws half way (a price list too short) keeps nothing and lets the lock
// go at once: another store writes straight after it.
TEST(PreferenceStoreSharing, AChangeThatThrowsKeepsNothingAndHoldsNoLock) {
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    PreferenceStore store = PreferenceStore::openFile(file);
    ASSERT_TRUE(store.writeInt("Coins", 500));
    EXPECT_THROW((void)store.update([](PreferenceEdit& saved) {
        saved.writeInt("Coins", 0);
        throw std::out_of_range("no price for that level");
    }),
                 std::out_of_range);
    EXPECT_EQ(store.readInt("Coins"), 500);

    PreferenceStore other = PreferenceStore::openFile(file);
    EXPECT_EQ(other.readInt("Coins"), 500);
    LogCapture log;
    EXPECT_TRUE(other.writeInt("Coins", 600)) << log.text();
    EXPECT_TRUE(add(store, "Coins", 1));
    EXPECT_EQ(store.readInt("Coins"), 601);
}

} // namespace
} // namespace hh::test
