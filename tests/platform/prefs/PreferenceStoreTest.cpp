/*
 * Checks the basic contract of the store: kinds, exact values, key order, erasing and moving. The
 * parameterized tests run once on a file and once in memory, going through a fixture that opens
 * its store on first use and reopens it between writing and reading. The last tests use a file
 * store alone, with something already standing at its path: a folder, which leaves the store in
 * memory, or an empty file, which it takes as a new store.
 */
#include "platform/prefs/PreferenceStore.hpp"

#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace hh {
namespace {

using test::LogCapture;
using test::TempFolder;

// Every behaviour is checked on a file store (reopened between writing and reading, so the
// values come back from disk) and on the in-memory twin, which must behave the same.
class PreferenceStoreTest : public ::testing::TestWithParam<bool> {
protected:
    bool onDisk() const { return GetParam(); }
    // The two folders in between are not made here, so opening the store has to cope with their
    // absence.
    std::filesystem::path file() const { return folder_.path() / "a" / "b" / "progress.db"; }

    PreferenceStore open() {
        return onDisk() ? PreferenceStore::openFile(file()) : PreferenceStore::inMemory();
    }
    // Closes the store and opens it again; the in-memory store stays as it is.
    void reopen() {
        if (!onDisk()) return;
        // The old store must close first: emplace evaluates its argument before destroying the old
        // value, so without this line the file would be opened a second time while the first store
        // still held it.
        store_.reset();
        store_.emplace(PreferenceStore::openFile(file()));
    }
    PreferenceStore& store() {
        // Opens on first use only, so a test can also fill store_ itself before calling this.
        if (!store_) store_.emplace(open());
        return *store_;
    }

    // Members are destroyed in reverse order: the store closes first, then the folder object goes,
    // and the log capture lasts until the end.
    LogCapture log_;
    TempFolder folder_;
    std::optional<PreferenceStore> store_;
};

TEST_P(PreferenceStoreTest, EachKeyKeepsItsKindAndOtherKindsReadAsMissing) {
    EXPECT_TRUE(store().writeInt("Coins", 1400));
    EXPECT_TRUE(store().writeFloat("ViewDistance", 430.5f));
    EXPECT_TRUE(store().writeString("Truck", "Big Hauler"));
    reopen();

    // One row gives what all three readers return for a key. A reader of the wrong kind gives the
    // same default as a missing key: 0, 0.0f or an empty string.
    struct Case {
        const char* key;
        int i;
        float f;
        std::string s;
    };
    const Case cases[] = {
        {"Coins", 1400, 0.0f, ""},
        {"ViewDistance", 0, 430.5f, ""},
        {"Truck", 0, 0.0f, "Big Hauler"},
        {"Missing", 0, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store().readInt(c.key), c.i);
        EXPECT_EQ(store().readFloat(c.key), c.f);
        EXPECT_EQ(store().readString(c.key), c.s);
    }
    EXPECT_TRUE(store().has("Coins"));
    EXPECT_FALSE(store().has("Missing"));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_P(PreferenceStoreTest, WritingAnotherKindReplacesTheKey) {
    EXPECT_TRUE(store().writeInt("Level", 3));
    EXPECT_TRUE(store().writeString("Level", "Quarry"));
    EXPECT_TRUE(store().writeFloat("Best", 12.25f));
    EXPECT_TRUE(store().writeInt("Best", 7));
    reopen();

    EXPECT_EQ(store().readInt("Level"), 0);
    EXPECT_EQ(store().readString("Level"), "Quarry");
    EXPECT_EQ(store().readFloat("Best"), 0.0f);
    EXPECT_EQ(store().readInt("Best"), 7);
    const auto entries = store().entries();
    // Two entries after four writes show that the second kind took the key over rather than
    // standing beside the first. "Best" sorts before "Level", so the Int comes first although it
    // was written last.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, PreferenceStore::Kind::Int);
    EXPECT_EQ(entries[1].kind, PreferenceStore::Kind::String);
}

TEST_P(PreferenceStoreTest, FloatsComeBackBitForBit) {
    const std::vector<float> values = {
        0.1f,
        -0.0f,
        1.0f / 3.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        std::bit_cast<float>(std::uint32_t{0x7fc01234}), // a NaN with a payload
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_TRUE(store().writeFloat("f" + std::to_string(i), values[i]));
    }
    reopen();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Bits are compared because == would not do: a NaN never equals itself, and -0.0f equals
        // 0.0f even though the sign was lost.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store().readFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(values[i]))
            << "value " << i;
    }
}

TEST_P(PreferenceStoreTest, IntsAndStringsKeepTheirExtremes) {
    // The length is given because the text holds a NUL: 3 + 1 + 6 = 10 characters. Built from the
    // pointer alone, the string would end after "nul".
    const std::string withNul("nul\0inside", 10);
    EXPECT_TRUE(store().writeInt("Min", std::numeric_limits<int>::min()));
    EXPECT_TRUE(store().writeInt("Max", std::numeric_limits<int>::max()));
    EXPECT_TRUE(store().writeString("Empty", ""));
    EXPECT_TRUE(store().writeString("Nul", withNul));
    EXPECT_TRUE(store().writeString("Text", "0042")); // a number-like text must stay text
    EXPECT_TRUE(store().writeString("", "empty key"));
    reopen();

    EXPECT_EQ(store().readInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store().readInt("Max"), std::numeric_limits<int>::max());
    // Reading cannot tell an empty string from a missing key, as both give an empty string; only
    // has() shows that the key was kept.
    EXPECT_TRUE(store().has("Empty"));
    EXPECT_EQ(store().readString("Empty"), "");
    EXPECT_EQ(store().readString("Nul"), withNul);
    EXPECT_EQ(store().readString("Text"), "0042");
    // The text is not converted to 42: an int read of a string key gives the default.
    EXPECT_EQ(store().readInt("Text"), 0);
    EXPECT_EQ(store().readString(""), "empty key");
}

TEST_P(PreferenceStoreTest, EntriesAreSortedByKey) {
    // Written as b, a, c, so neither insertion order nor grouping by kind would pass for key
    // order.
    EXPECT_TRUE(store().writeInt("b", 2));
    EXPECT_TRUE(store().writeString("a", "one"));
    EXPECT_TRUE(store().writeFloat("c", 3.5f));
    reopen();

    const auto entries = store().entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].kind, PreferenceStore::Kind::String);
    EXPECT_EQ(entries[0].s, "one");
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].i, 2);
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].f, 3.5f);
}

TEST_P(PreferenceStoreTest, EraseAllLastsAndTheStoreGoesOn) {
    EXPECT_TRUE(store().writeInt("Coins", 5));
    EXPECT_TRUE(store().writeString("Name", "x"));
    EXPECT_TRUE(store().eraseAll());
    // Reopening makes the file variant prove that the erase reached the disk and not just the
    // values in memory.
    reopen();
    EXPECT_TRUE(store().entries().empty());

    EXPECT_TRUE(store().writeInt("Coins", 6));
    reopen();
    EXPECT_EQ(store().readInt("Coins"), 6);
}

TEST_P(PreferenceStoreTest, AMovedStoreKeepsWritingToTheSameFile) {
    // Taken from open() rather than store(), so that store_ stays empty until the twice-moved
    // store is put into it.
    PreferenceStore first = open();
    EXPECT_TRUE(first.writeInt("Before", 1));
    PreferenceStore second = std::move(first);
    EXPECT_TRUE(second.writeInt("After", 2));
    store_.emplace(std::move(second));
    // On disk this closes the moved store and reads both values back from the file. In memory it
    // does nothing, so there the values must have travelled with the two moves.
    reopen();

    EXPECT_EQ(store().readInt("Before"), 1);
    EXPECT_EQ(store().readInt("After"), 2);
    EXPECT_EQ(store().file(), onDisk() ? file() : std::filesystem::path());
}

// Bool() supplies false and true, which the lambda turns into the test name endings "InMemory" and
// "File".
INSTANTIATE_TEST_SUITE_P(FileAndMemory, PreferenceStoreTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "InMemory"; });

TEST(PreferenceStoreFile, AFolderInTheWayIsLoggedAndTheStoreRunsInMemory) {
    LogCapture log;
    TempFolder folder;
    const auto file = folder.path() / "progress.db";
    std::filesystem::create_directory(file); // not damage: nothing may be moved aside

    PreferenceStore store = PreferenceStore::openFile(file);
    EXPECT_FALSE(store.canSave());
    // The write reports failure, yet the value is held for this session: the read below still
    // gives 3.
    const Status written = store.writeInt("Coins", 3);
    EXPECT_FALSE(written) << "a write that is not kept does not say it is";

    EXPECT_EQ(store.readInt("Coins"), 3);
    EXPECT_TRUE(store.file().empty());
    ASSERT_EQ(log.lines().size(), 1u) << "said once, when the store opened";
    EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(std::filesystem::is_directory(file));
    // Exactly one entry in the parent folder, the blocking folder itself, shows that no renamed
    // copy or new file was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(PreferenceStoreFile, AnEmptyFileIsAnEmptyStoreNotADamagedOne) {
    LogCapture log;
    TempFolder folder;
    const auto file = folder.path() / "progress.db";
    { std::ofstream(file).flush(); }

    {
        // The inner scope closes this store before the file is opened again, so the 9 read below
        // comes from the file.
        PreferenceStore store = PreferenceStore::openFile(file);
        EXPECT_TRUE(store.entries().empty());
        EXPECT_TRUE(store.writeInt("Coins", 9));
    }
    EXPECT_EQ(PreferenceStore::openFile(file).readInt("Coins"), 9);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace hh
