// The hook the browser build copies the store's file to lasting storage with: it runs after
// each change has reached the file, never for a store that keeps nothing on disk.
#include "platform/prefs/PreferenceStore.hpp"

#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hh {
namespace {

TEST(PreferenceStoreAfterSave, RunsOnceForEachChangeWithTheFileAlreadyHoldingIt) {
    test::TempFolder folder;
    const auto file = folder.path() / "progress.db";
    PreferenceStore store = PreferenceStore::openFile(file);
    std::vector<std::string> seen; // what a fresh reader of the file finds at each call
    store.setAfterSave([&] {
        PreferenceStore copy = PreferenceStore::openFile(file);
        seen.push_back(std::to_string(copy.readInt("Coins")) + "/" + copy.readString("Truck"));
    });

    ASSERT_TRUE(store.writeInt("Coins", 5));
    ASSERT_TRUE(store.writeString("Truck", "Hauler"));
    ASSERT_TRUE(store.writeFloat("Volume", 0.5f));
    ASSERT_TRUE(store.eraseAll());

    EXPECT_EQ(seen, (std::vector<std::string>{"5/", "5/Hauler", "5/Hauler", "0/"}));
}

TEST(PreferenceStoreAfterSave, NeverRunsWhereNothingIsKeptOnDisk) {
    test::TempFolder folder;
    const auto blocked = folder.path() / "progress.db";
    std::filesystem::create_directory(blocked); // the store falls back to memory
    test::LogCapture log;                       // the fallback is logged
    std::vector<PreferenceStore> stores;
    stores.push_back(PreferenceStore::inMemory());
    stores.push_back(PreferenceStore::openFile(blocked));
    for (PreferenceStore& store : stores) {
        int calls = 0;
        store.setAfterSave([&] { ++calls; });
        (void)store.writeInt("Coins", 1);
        (void)store.eraseAll();
        EXPECT_EQ(calls, 0);
    }
}

} // namespace
} // namespace hh
