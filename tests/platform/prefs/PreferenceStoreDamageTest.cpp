/*
 * Gives PreferenceStore files that are broken, foreign, partly readable or left by an interrupted
 * replacement, and checks what the store then holds, what lies beside the file and what is logged.
 * Most tests build the file in a TempFolder, keep a copy of its bytes, start a LogCapture and only
 * then open the store. The bytes have to be read first, because opening may move the file away and
 * put a fresh one under its name. Files are built and inspected with plain SQLite calls where the
 * store itself would not produce them. The last test calls moveDamagedFileAside directly to pin
 * down the names it chooses.
 */
#include "platform/prefs/PreferenceStore.hpp"

#include "platform/prefs/DamagedFile.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "support/readFile.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace hh {
namespace {

using test::LogCapture;
using test::readFile;
using test::TempFolder;
using test::writeFile;
namespace fs = std::filesystem;

// The standard fixes the output of mt19937, so a seed gives the same bytes on each run and a
// failing case can be repeated. Each character keeps the low 8 bits of one number.
std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// The text may hold several statements separated by semicolons; sqlite3_exec runs them in order
// and stops at the first that fails. The connection is closed before returning, so the store under
// test does not meet a second user of the file.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A file of the fuzzer's seed corpus, which holds the inputs it found troublesome.
void copySeed(const char* name, const fs::path& file) {
    // copy_file throws when the target exists, so the file must not have been created yet.
    fs::copy_file(fs::path(HILLHAUL_TEST_DATA_DIR) / "prefs" / name, file);
}

// The table as stores were made before their header was stamped.
constexpr const char* kLegacyTable =
    "CREATE TABLE preference (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";

int pragma(const fs::path& file, const char* name) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = std::string("PRAGMA ") + name;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int(statement, 0);
        }
        // Finalizing a null statement does nothing, so a failed prepare needs no branch of its
        // own. The statement has to go before the connection, which sqlite3_close will not close
        // while one is left.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// A store of many pages, fully checkpointed into its file.
void writeLargeStore(const fs::path& file) {
    // The 300 values of 200 characters come to 60000 bytes, enough to spread over many pages. The
    // store is closed on return, so callers can then change the file directly.
    PreferenceStore store = PreferenceStore::openFile(file);
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(store.writeString("Key" + std::to_string(i),
                                      std::string(200, static_cast<char>('a' + i % 26))));
    }
}

// The first half keeps the SQLite header, so the file still looks like a database but lacks pages
// that its header counts.
void truncateToHalf(const fs::path& file) {
    writeLargeStore(file);
    fs::resize_file(file, fs::file_size(file) / 2);
}

// The noise covers a quarter of the file starting at one third, so it ends at 7/12: the header,
// the tail and the file's size stay as they were, and only pages in between are ruined.
void scrambleMiddle(const fs::path& file) {
    writeLargeStore(file);
    std::string bytes = readFile(file);
    const std::string noise = randomBytes(bytes.size() / 4, 7);
    bytes.replace(bytes.size() / 3, noise.size(), noise);
    writeFile(file, bytes);
}

// The damaged files set aside beside `file` (without the journals that went with them).
std::vector<fs::path> setAside(const fs::path& file) {
    // The dots of the file name are escaped so that they match only dots; other characters special
    // to a regex are not, so test file names must avoid them. For progress.db this accepts
    // "progress.db.damaged-" with eight digits, a dash, six digits and perhaps a counter such as
    // "-2". regex_match needs the whole name to fit, which keeps out the "-wal" and "-shm"
    // companions.
    const std::regex name(
        std::regex_replace(file.filename().string(), std::regex(R"(\.)"), R"(\.)") +
        R"(\.damaged-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    // directory_iterator promises no order, so the names are sorted to give the same result each
    // time.
    std::sort(found.begin(), found.end());
    return found;
}

// The damage is a plain function pointer, so a row can use a named function or a lambda without
// captures. It receives a path in a fresh folder and has to create the file there.
struct DamageCase {
    const char* name;
    void (*damage)(const fs::path& file);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamageCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferenceStoreDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PreferenceStoreDamage, IsMovedAsideIntactLoggedOnceAndTheStoreStartsEmpty) {
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    GetParam().damage(file);
    // Read before the store opens the file, as the copy set aside is compared with it byte for
    // byte.
    const std::string damagedBytes = readFile(file);

    LogCapture log;
    {
        // The inner scope closes the store before its file is opened again below. The write shows
        // that the fresh store at the old path can be used at once.
        PreferenceStore store = PreferenceStore::openFile(file);
        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(store.file(), file);
        EXPECT_TRUE(store.writeInt("Coins", 25));
    }

    const auto aside = setAside(file);
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure prints the message and not two long binary
    // strings.
    EXPECT_TRUE(readFile(aside[0]) == damagedBytes) << "the damaged file was changed";

    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_NE(line.find("'" + file.string() + "'"), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    EXPECT_NE(line.find("empty progress"), std::string::npos) << line;

    // The second opening finds a sound file: the new value is there, and the line count stays at
    // one.
    EXPECT_EQ(PreferenceStore::openFile(file).readInt("Coins"), 25);
    EXPECT_EQ(log.lines().size(), 1u);
}

// Each row must lead to the same result: the file set aside whole, one log line and an empty
// store. That also holds for intact databases that are not the store's own.
const DamageCase kDamageCases[] = {
    {"RandomBytes", [](const fs::path& file) { writeFile(file, randomBytes(8192, 1)); }},
    {"TextFile", [](const fs::path& file) { writeFile(file, "Coins=1400\n"); }},
    {"TruncatedDatabase", truncateToHalf},
    {"ScrambledDatabase", scrambleMiddle},
    {"TableWithOtherColumns",
     [](const fs::path& file) {
         // The table has the right name but no kind column, so its row cannot be read as a
         // preference.
         runSql(file, "CREATE TABLE preference (key TEXT PRIMARY KEY, value);"
                      "INSERT INTO preference VALUES ('Coins', 1400)");
     }},
    {"ViewInPlaceOfTheTable",
     [](const fs::path& file) { runSql(file, "CREATE VIEW preference AS SELECT 1 AS key"); }},
    {"UnknownKind",
     [](const fs::path& file) {
         // The columns fit, but 'double' is not a kind the store accepts, and with this as the
         // only row there is nothing to keep.
         runSql(file, "CREATE TABLE preference (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT "
                      "NULL, value); INSERT INTO preference VALUES ('Coins', 'double', 1.5)");
     }},
    {"IntOutOfRange",
     [](const fs::path& file) {
         // 1 << 40 is 1099511627776; SQLite stores it as a 64-bit integer, but it is far beyond
         // the 2147483647 that a 32-bit int can hold.
         runSql(file, "CREATE TABLE preference (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT "
                      "NULL, value); INSERT INTO preference VALUES ('Coins', 'int', 1 << 40)");
     }},
    // Headers the fuzzer made: SQLite refuses them with other codes than "corrupt".
    {"AnImpossibleFreeList", [](const fs::path& file) { copySeed("out-of-memory.db", file); }},
    {"AnUnsupportedSchemaFormat",
     [](const fs::path& file) { copySeed("unsupported-format.db", file); }},
    {"AWriteVersionThatForbidsWriting",
     [](const fs::path& file) { copySeed("read-only-version.db", file); }},
    // Databases of other programs: never taken over or written into.
    {"AnUnrelatedTableOnly",
     [](const fs::path& file) {
         runSql(file, "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);"
                      "INSERT INTO notes (text) VALUES ('shopping list')");
     }},
    {"OurTableBesideAnother",
     [](const fs::path& file) {
         // The preference table alone would be accepted, as the test of the older store shows; the
         // second table is what makes the file foreign.
         runSql(file, (std::string(kLegacyTable) + "; CREATE TABLE notes (text TEXT)").c_str());
     }},
    {"AnotherApplicationsId",
     [](const fs::path& file) {
         // An unmarked file has the id 0 and is taken over; a different id marks it as another
         // program's, even with a matching table.
         runSql(file, (std::string(kLegacyTable) + "; PRAGMA application_id = 1234").c_str());
     }},
    {"AnUnknownFormatVersion",
     [](const fs::path& file) {
         // The store stamps version 1, so a file marked 9 is set aside and not read as if its
         // format were known.
         runSql(file, (std::string(kLegacyTable) + "; PRAGMA user_version = 9").c_str());
     }},
};

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Kinds, PreferenceStoreDamage, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceStoreRows, OneUnreadableRowLosesOnlyItsKey) {
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    std::string sql = std::string(kLegacyTable) + ";";
    for (int i = 0; i < 48; ++i)
        sql += "INSERT INTO preference VALUES ('Key" + std::to_string(i) + "', 'int', " +
               std::to_string(i) + ");";
    // The value column has no declared type, so SQLite keeps 'many' as text although the kind says
    // int. This row is the only one that cannot be read.
    sql += "INSERT INTO preference VALUES ('Coins', 'int', 'many');";
    runSql(file, sql.c_str());
    const std::string damagedBytes = readFile(file);

    LogCapture log;
    {
        PreferenceStore store = PreferenceStore::openFile(file);
        // Unlike the cases above, there are sound rows to rescue: 48 of the 49 are carried over
        // and only Coins is lost, while the original is still set aside whole.
        EXPECT_EQ(store.entries().size(), 48u);
        EXPECT_EQ(store.readInt("Key47"), 47);
        EXPECT_FALSE(store.has("Coins"));
    }
    const auto aside = setAside(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readFile(aside[0]) == damagedBytes) << "the damaged file was changed";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("kept 48 keys, lost 1"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("'Coins'"), std::string::npos) << log.lines()[0];

    // The kept keys are in the fresh file, which is sound.
    PreferenceStore reopened = PreferenceStore::openFile(file);
    EXPECT_EQ(reopened.entries().size(), 48u);
    EXPECT_EQ(reopened.readInt("Key0"), 0);
    // Opening the rescued file again adds no line, so the loss is reported once only.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(fs::exists(file.string() + ".new")) << "the staged store took the file's place";
}

TEST(PreferenceStoreRows, AReplacementCutShortAfterTheMoveIsFinishedOnTheNextStart) {
    // What a kill right after the damaged file went aside leaves: the new store, staged.
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    const fs::path staged = file.string() + ".new";
    // The temporary store is destroyed when this statement ends, so the staged file is closed
    // before the next opening looks for it.
    ASSERT_TRUE(PreferenceStore::openFile(staged).writeInt("Coins", 15400));

    LogCapture log;
    // Nothing exists under the real name yet; the value can only come from the staged file, which
    // must then be gone. No line is logged, since no damage is found this time.
    EXPECT_EQ(PreferenceStore::openFile(file).readInt("Coins"), 15400);
    EXPECT_FALSE(fs::exists(staged));
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferenceStoreRows, AStoreMadeBeforeTheHeaderMarksIsReadAndStamped) {
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    runSql(file,
           (std::string(kLegacyTable) + "; INSERT INTO preference VALUES ('Coins', 'int', 1400)")
               .c_str());
    // Makes sure the file starts without a mark, as otherwise the stamp checked below would prove
    // nothing.
    ASSERT_EQ(pragma(file, "application_id"), 0);

    LogCapture log;
    EXPECT_EQ(PreferenceStore::openFile(file).readInt("Coins"), 1400);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(setAside(file).empty());
    EXPECT_NE(pragma(file, "application_id"), 0);
    EXPECT_EQ(pragma(file, "user_version"), 1);
    // This opening reads the file with its new marks, so stamping must have left the data
    // readable.
    EXPECT_EQ(PreferenceStore::openFile(file).readInt("Coins"), 1400);
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferenceStoreDamageCompanions, ItsWriteAheadLogMovesWithItUntouched) {
    // The live folder holds a working store, and the other receives a snapshot of its files to
    // damage.
    TempFolder live;
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    writeLargeStore(live.path() / "progress.db");
    {
        // Copy the files of a store that is still open: the newest write is only in the log.
        PreferenceStore open = PreferenceStore::openFile(live.path() / "progress.db");
        // The copies have to be taken while the store is open: when the last connection closes,
        // SQLite normally writes the log back into the database and deletes it.
        EXPECT_TRUE(open.writeInt("Newest", 1));
        fs::copy_file(live.path() / "progress.db", file);
        fs::copy_file(live.path() / "progress.db-wal", folder.path() / "progress.db-wal");
    }
    // Only the database is cut; the log stays complete, so any change found in it later comes from
    // the opening.
    fs::resize_file(file, fs::file_size(file) / 2);
    const std::string damagedBytes = readFile(file);
    const std::string logBytes = readFile(folder.path() / "progress.db-wal");
    ASSERT_FALSE(logBytes.empty());

    LogCapture log;
    PreferenceStore store = PreferenceStore::openFile(file);

    const auto aside = setAside(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readFile(aside[0]) == damagedBytes) << "the damaged file was changed";
    // The log must be moved along without being replayed or emptied, so that the pair set aside
    // still belongs together.
    EXPECT_TRUE(readFile(aside[0].string() + "-wal") == logBytes) << "its log was changed";
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(store.entries().empty());
}

/// Moves a file aside; the test fails when the move does.
MovedAside movedAside(const fs::path& file, std::chrono::system_clock::time_point when) {
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // failure the caller goes on with an empty MovedAside.
    Result<MovedAside> moved = moveDamagedFileAside(file, when);
    EXPECT_TRUE(moved.ok()) << moved.error();
    return moved ? moved.value() : MovedAside{};
}

TEST(PreferenceStoreDamageCompanions, TakenNamesGetACounterAndAreNeverOverwritten) {
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    // One time for all three moves gives them the same stamped name, which forces the counter to
    // be used.
    const auto when = std::chrono::system_clock::now();

    writeFile(file, "first");
    const MovedAside first = movedAside(file, when);
    writeFile(file, "second");
    // This companion has to follow its database under the same counter, ending as "-2-shm".
    writeFile(folder.path() / "progress.db-shm", "second shm");
    const MovedAside second = movedAside(file, when);
    // Only a companion holds the next name; it still blocks it.
    writeFile(first.movedTo.string() + "-3-wal", "stray");
    writeFile(file, "third");
    const MovedAside third = movedAside(file, when);

    // The first move takes the plain name and the second gets "-2". The third finds "-3" blocked
    // by the stray "-3-wal" and goes on to "-4", so a database never lands beside a log that is
    // not its own.
    EXPECT_EQ(second.movedTo, first.movedTo.string() + "-2");
    EXPECT_EQ(third.movedTo, first.movedTo.string() + "-4");
    EXPECT_EQ(readFile(first.movedTo), "first");
    EXPECT_EQ(readFile(second.movedTo), "second");
    EXPECT_EQ(readFile(second.movedTo.string() + "-shm"), "second shm");
    EXPECT_EQ(readFile(first.movedTo.string() + "-3-wal"), "stray");
    EXPECT_EQ(readFile(third.movedTo), "third");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(folder.path() / "progress.db-shm"));
}

} // namespace
} // namespace hh
