// Saved progress: family keys, yes/no reading and the first-run defaults.
#include "progress/ProgressKeys.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "progress/Coins.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

// Checks how progress is named, read and first written, using in-memory stores so that tests share
// no saved state. Family keys join a name and a number, while key bindings and yes/no settings are
// read by exact key and type, with a default for whatever does not fit. First-run defaults are
// written as a set, and the FirstRun entry decides whether that happens again.
TEST(ProgressKeys, FamilyKeysArePlainConcatenation) {
    EXPECT_EQ(familyKey(keys::kTruck, 10), "Truck10");
    EXPECT_EQ(familyKey(keys::kTruck, 1), "Truck1");
    EXPECT_EQ(familyKey(keys::kMinutes, 12), "Minutes12");
    EXPECT_EQ(familyKey(keys::kFirst, 0), "First0");
    EXPECT_EQ(familyKey(keys::kTruckColor, 3), "TruckColor3");
}

TEST(ProgressKeys, KeyBindingsReadOurOwnKeysAndKeepDefaultsForTheRest) {
    PreferenceStore store = PreferenceStore::inMemory();
    EXPECT_EQ(readInputBindings(store).keys, InputBindings{}.keys) << "nothing saved";
    EXPECT_EQ(InputBindings{}.key(InputAction::Pause), Key::Escape);
    EXPECT_TRUE(store.writeString("hhBindHorn", "space"));
    // This and the next two writes each fail differently: an unknown key name, an integer where a
    // string belongs, and a setting name in the wrong case. Each affected action must keep its
    // default without disturbing the valid Horn binding.
    EXPECT_TRUE(store.writeString("hhBindCamera", "NoSuchKey"));
    EXPECT_TRUE(store.writeInt("hhBindPause", 4));
    EXPECT_TRUE(store.writeString("hhBindreverse", "T")); // not our key: names are exact
    InputBindings b = readInputBindings(store);
    EXPECT_EQ(b.key(InputAction::Horn), Key::Space);
    EXPECT_EQ(b.key(InputAction::Camera), Key::C) << "a name that is no key";
    EXPECT_EQ(b.key(InputAction::Pause), Key::Escape) << "not a string";
    EXPECT_EQ(b.key(InputAction::Reverse), Key::R);
}

TEST(ProgressKeys, OnlyThreeMeansYes) {
    PreferenceStore store = PreferenceStore::inMemory();
    // Neighbours of 3 and other non-zero values are tried, so a plain test for non-zero would fail
    // here.
    for (int v : {0, 1, 2, 4, 7, -3}) {
        EXPECT_TRUE(store.writeInt("Bloom", v));
        EXPECT_FALSE(isYes(store, "Bloom")) << v;
    }
    EXPECT_FALSE(isYes(store, "Fog")) << "missing means no";
    EXPECT_TRUE(store.writeFloat("Fog", 3.0f));
    EXPECT_FALSE(isYes(store, "Fog")) << "a float 3 is not the yes integer";
    EXPECT_TRUE(store.writeInt("Bloom", 3));
    EXPECT_TRUE(isYes(store, "Bloom"));
}

TEST(ProgressKeys, FirstRunWritesExactlyTheDefaultsOnce) {
    PreferenceStore store = PreferenceStore::inMemory();
    EXPECT_TRUE(writeFirstRunDefaults(store, 1400));
    std::vector<std::string> listed;
    for (auto& e : store.entries()) {
        // Floats print with six decimals, hence 430.000000 below, and every other kind is printed
        // through its integer.
        std::string v =
            e.kind == PreferenceStore::Kind::Float ? std::to_string(e.f) : std::to_string(e.i);
        listed.push_back(e.key + "=" + v);
    }
    // The comparison covers order as well as content, so it relies on entries() listing keys
    // alphabetically, and one extra default would fail it.
    EXPECT_EQ(listed, (std::vector<std::string>{"AmbientSound=3", "AmplifyColor=3", "Coins=1400",
                                                "FirstRun=3", "Level0=3", "Sea=3", "Truck0=3",
                                                "ViewDistance=430.000000"}));
    EXPECT_EQ(store.readFloat("ViewDistance"), 430.0f);

    EXPECT_TRUE(store.writeInt("Coins", 0)); // every coin spent
    // A balance of 0 must not look like a fresh store, or spending everything would bring the
    // starting coins back.
    EXPECT_FALSE(writeFirstRunDefaults(store, 1400));
    EXPECT_EQ(store.readInt("Coins"), 0);
}

TEST(ProgressKeys, ARunCutShortBeforeFirstRunIsWrittenAgain) {
    // What an interrupted first run leaves: some defaults, but no "FirstRun".
    PreferenceStore store = PreferenceStore::inMemory();
    EXPECT_TRUE(store.writeInt("Level0", 3));
    EXPECT_TRUE(store.writeInt("AmbientSound", 3));
    // Defaults already present must not stop the write, and the result of 900 shows that the
    // starting coins come from the argument.
    EXPECT_TRUE(writeFirstRunDefaults(store, 900));
    EXPECT_EQ(store.readInt("Coins"), 900);
    EXPECT_EQ(store.readInt("Truck0"), 3);
}

// A level started straight away on progress no menu has set up: what is saved stays, the
// rest of the defaults come.
TEST(ProgressKeys, MissingDefaultsKeepWhatIsSaved) {
    PreferenceStore store = PreferenceStore::inMemory();
    EXPECT_TRUE(store.writeInt("Coins", 5000));
    EXPECT_TRUE(store.writeInt("TruckID", 2));
    EXPECT_TRUE(writeMissingFirstRunDefaults(store, 1400));
    EXPECT_EQ(store.readInt("Coins"), 5000);
    EXPECT_EQ(store.readInt("TruckID"), 2);
    EXPECT_TRUE(isYes(store, "FirstRun"));
    EXPECT_TRUE(isYes(store, "Truck0"));
    EXPECT_EQ(store.readFloat("ViewDistance"), 430.0f);
    EXPECT_FALSE(writeMissingFirstRunDefaults(store, 1400)) << "once set up, nothing more";

    PreferenceStore fresh = PreferenceStore::inMemory();
    EXPECT_TRUE(writeMissingFirstRunDefaults(fresh, 1400));
    EXPECT_EQ(fresh.readInt("Coins"), 1400);
}

// Two games started on a new data folder at the same moment: the second, which found no
// progress when it opened, must not set the player up again over what the first has earned.
TEST(ProgressKeys, FirstRunDefaultsAreNotWrittenOverAnotherGamesProgress) {
    TempFolder folder;
    const auto file = folder.path() / "progress.db";
    PreferenceStore first = PreferenceStore::openFile(file);
    PreferenceStore second = PreferenceStore::openFile(file);
    EXPECT_TRUE(writeFirstRunDefaults(first, 1400));
    ASSERT_TRUE(addSavedCoins(first, 5100));

    EXPECT_FALSE(writeFirstRunDefaults(second, 1400));
    EXPECT_EQ(second.readInt("FirstRun"), 3);
    EXPECT_EQ(PreferenceStore::openFile(file).readInt("Coins"), 6500);
}

} // namespace
} // namespace hh::test
