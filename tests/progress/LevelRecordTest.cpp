// A level's record: stars by the time against the par, times to a tenth of a second, and
// a record kept only where a finish betters it.
#include "progress/LevelRecord.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "progress/ProgressKeys.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace hh::test {
namespace {

TEST(LevelRecord, StarsByTheTimeAgainstThePar) {
    struct Case {
        double seconds;
        float par;
        int stars;
    };
    const Case cases[] = {
        {30, 60, 3},   {60, 60, 3},     {60.05, 60, 2},  {75, 60, 2}, {75.1, 60, 1},
        {600, 60, 1},  {0, 60, 3},      {50, 0, 0},      {50, -5, 0}, {NAN, 60, 0},
        {265, 265, 3}, {331.2, 265, 2}, {331.3, 265, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s against " + std::to_string(c.par));
        EXPECT_EQ(starsForTime(c.seconds, c.par), c.stars);
    }
}

TEST(LevelRecord, TimesAreCutToATenthAndWrittenAsMinutesSecondsAndTenths) {
    struct Case {
        double seconds;
        int tenths;
        const char* text;
    };
    const Case cases[] = {
        {83.47, 834, "01:23.4"},     {83.4, 834, "01:23.4"}, {59.99, 599, "00:59.9"},
        {60, 600, "01:00.0"},        {0.04, 0, "00:00.0"},   {-3, 0, "00:00.0"},
        {6000.5, 60005, "100:00.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(tenthsOf(c.seconds), c.tenths);
        EXPECT_EQ(tenthsText(tenthsOf(c.seconds)), c.text);
    }
}

TEST(LevelRecord, AFinishKeepsMoreStarsAndAShorterTimeEachOnItsOwn) {
    PreferenceStore store = PreferenceStore::inMemory();
    EXPECT_FALSE(LevelRecord::read(store, 4).finished());
    EXPECT_EQ(LevelRecord::read(store, 4).stars, 0);

    ASSERT_TRUE(LevelRecord::keep(store, 4, 2, 712).ok());
    LevelRecord r = LevelRecord::read(store, 4);
    EXPECT_EQ(r.stars, 2);
    EXPECT_EQ(r.tenths, 712);
    // Slower and fewer stars: nothing changes.
    ASSERT_TRUE(LevelRecord::keep(store, 4, 1, 900).ok());
    r = LevelRecord::read(store, 4);
    EXPECT_EQ(r.stars, 2);
    EXPECT_EQ(r.tenths, 712);
    // Faster: the time, and the stars that came with it.
    ASSERT_TRUE(LevelRecord::keep(store, 4, 3, 590).ok());
    r = LevelRecord::read(store, 4);
    EXPECT_EQ(r.stars, 3);
    EXPECT_EQ(r.tenths, 590);
    // Other levels and the game's own best-time keys are untouched.
    EXPECT_FALSE(LevelRecord::read(store, 5).finished());
    EXPECT_FALSE(store.has(familyKey(keys::kMinutes, 4)));
    EXPECT_EQ(store.readInt("hhStars4"), 3);
    EXPECT_EQ(store.readInt("hhBestTenths4"), 590);
    // A damaged star count reads within 0 to 3.
    ASSERT_TRUE(store.writeInt("hhStars6", 99).ok());
    EXPECT_EQ(LevelRecord::read(store, 6).stars, 3);
}

} // namespace
} // namespace hh::test
