#include "platform/prefs/sqlite/PreferenceDatabase.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace hh {

namespace {

constexpr std::string_view kKindNames[] = {"int", "float", "string"};

// The table, letter for letter as SQLite keeps its schema; any other table is not ours.
constexpr std::string_view kCreateTable =
    "CREATE TABLE preference (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
// The index SQLite makes for the table's primary key.
constexpr std::string_view kTableIndex = "sqlite_autoindex_preference_1";
// The header marks: "HHPF" as the application id, and the version of the table's format.
constexpr std::int64_t kApplicationId = 0x48485046;
constexpr std::int64_t kFormatVersion = 1;
constexpr const char* kWrite =
    "INSERT OR REPLACE INTO preference (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kEraseAll = "DELETE FROM preference";
constexpr const char* kReadAll = "SELECT key, kind, value FROM preference";
constexpr const char* kReadOne = "SELECT key, kind, value FROM preference WHERE key = ?1";

// What a sound file holds: nothing yet, our table, or our table from before the header marks.
enum class Identity { Empty, Ours, Unstamped };

// Why a file cannot be used: damage, or a failure of another kind (permissions, I/O).
struct Problem {
    bool damage = false;
    std::string message;
};

Problem sqliteProblem(sqlite3* db, int rc, std::string_view step) {
    const int primary = rc & 0xff;
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT,
            std::string(step) + ": " + text + " (code " + std::to_string(rc) + ")"};
}

// A step that only reads the file fails because of the file with more codes than these: SQLite
// answers an unknown schema format with SQLITE_ERROR and impossible counts in the header with
// SQLITE_NOMEM. Busy, locked, I/O and permission errors stay failures of another kind.
Problem readProblem(sqlite3* db, int rc, std::string_view step) {
    Problem problem = sqliteProblem(db, rc, step);
    const int primary = rc & 0xff;
    if (primary == SQLITE_ERROR || primary == SQLITE_NOMEM || primary == SQLITE_FORMAT ||
        primary == SQLITE_RANGE) {
        problem.damage = true;
    }
    return problem;
}

Problem damage(std::string message) {
    return {true, std::move(message)};
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// Runs a statement to its end, handing each row to `onRow`; SQLITE_OK when all went well.
template <class OnRow> int eachRow(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        onRow(raw);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

template <class StatementPtr> int prepareKept(sqlite3* db, const char* sql, StatementPtr& out) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    out.reset(statement);
    return rc;
}

// Floats are kept as their bit pattern: SQLite stores NaN as NULL and may fold -0 into 0,
// and the bits read back exactly whatever the value.
std::int64_t floatBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// A saved row as a value, or nothing when the row is not one we could have written.
std::optional<PreferenceValue> rowValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return std::nullopt;
    const std::string kind = columnText(row, 1);
    const int type = sqlite3_column_type(row, 2);
    const std::int64_t number = sqlite3_column_int64(row, 2);
    if (kind == kKindNames[0] && type == SQLITE_INTEGER &&
        number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        return PreferenceValue(std::in_place_type<int>, static_cast<int>(number));
    }
    if (kind == kKindNames[1] && type == SQLITE_INTEGER && number >= 0 &&
        number <= std::numeric_limits<std::uint32_t>::max()) {
        return PreferenceValue(std::in_place_type<float>,
                               std::bit_cast<float>(static_cast<std::uint32_t>(number)));
    }
    if (kind == kKindNames[2] && type == SQLITE_TEXT) {
        return PreferenceValue(std::in_place_type<std::string>, columnText(row, 2));
    }
    return std::nullopt;
}

// Opening steps in order. Everything up to reading the values only reads, so a damaged file
// is found before anything (even its journal mode) has been changed in it.
std::optional<Problem> checkIntegrity(sqlite3* db) {
    std::vector<std::string> report;
    const int rc = eachRow(db, "PRAGMA quick_check",
                           [&](sqlite3_stmt* row) { report.push_back(columnText(row, 0)); });
    if (rc != SQLITE_OK) return readProblem(db, rc, "integrity check");
    if (report != std::vector<std::string>{"ok"}) {
        return damage("integrity check: " + (report.empty() ? "no answer" : report.front()));
    }
    return std::nullopt;
}

std::optional<Problem> readPragma(sqlite3* db, const char* sql, std::int64_t& value) {
    const int rc =
        eachRow(db, sql, [&](sqlite3_stmt* row) { value = sqlite3_column_int64(row, 0); });
    if (rc != SQLITE_OK) return readProblem(db, rc, "header");
    return std::nullopt;
}

std::optional<Problem> identifyNow(sqlite3* db, Identity& identity);

// Whether the file is ours: empty (to be made ours), ours, or ours from before the header
// was stamped. Anything else is another program's database, which we must not write into.
// The header and the schema are read as of one moment: outside a transaction, in a read
// transaction of their own, so that another game stamping the new file in between cannot
// show half of its stamp (an id of 0 with version 1), which would read as damage.
std::optional<Problem> identify(sqlite3* db, Identity& identity) {
    if (!sqlite3_get_autocommit(db)) return identifyNow(db, identity);
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return identifyNow(db, identity);
    std::optional<Problem> problem = identifyNow(db, identity);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return problem;
}

std::optional<Problem> identifyNow(sqlite3* db, Identity& identity) {
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    if (auto problem = readPragma(db, "PRAGMA application_id", applicationId)) return problem;
    if (auto problem = readPragma(db, "PRAGMA user_version", version)) return problem;

    struct Object {
        std::string type, name, sql;
    };
    std::vector<Object> objects;
    const int rc = eachRow(db, "SELECT type, name, sql FROM sqlite_master", [&](sqlite3_stmt* row) {
        objects.push_back({columnText(row, 0), columnText(row, 1), columnText(row, 2)});
    });
    if (rc != SQLITE_OK) return readProblem(db, rc, "schema");

    if (applicationId == 0 && version == 0 && objects.empty()) {
        identity = Identity::Empty;
        return std::nullopt;
    }
    if (applicationId != kApplicationId && applicationId != 0) {
        return damage("not a preference file (application id " + std::to_string(applicationId) +
                      ")");
    }
    const std::int64_t expectedVersion = applicationId == 0 ? 0 : kFormatVersion;
    if (version != expectedVersion) {
        return damage("unknown preference file version " + std::to_string(version));
    }
    bool table = false;
    for (const Object& object : objects) {
        if (object.name == "preference") {
            if (object.type != "table") return damage("'preference' is not a table");
            if (object.sql != kCreateTable) return damage("table 'preference' is not ours");
            table = true;
        } else if (object.type != "index" || object.name != kTableIndex) {
            return damage("holds " + object.type + " '" + object.name + "', which is not ours");
        }
    }
    if (!table) return damage("holds no preference table");
    identity = applicationId == 0 ? Identity::Unstamped : Identity::Ours;
    return std::nullopt;
}

// Rows we could not have written are counted, not read; the others are kept.
std::optional<Problem> readValues(sqlite3* db, PreferenceDatabase::OpenResult& result) {
    std::optional<std::string> firstLost;
    const int rc = eachRow(db, kReadAll, [&](sqlite3_stmt* row) {
        if (auto value = rowValue(row)) {
            result.values.insert_or_assign(columnText(row, 0), std::move(*value));
        } else {
            if (!firstLost) firstLost = columnText(row, 0);
            ++result.lost;
        }
    });
    if (rc != SQLITE_OK) return readProblem(db, rc, "read");
    if (result.lost > 0) {
        return damage("unreadable value for key '" + *firstLost + "'" +
                      (result.lost > 1 ? " and " + std::to_string(result.lost - 1) + " more"
                                       : std::string()));
    }
    return std::nullopt;
}

std::optional<Problem> exec(sqlite3* db, const std::string& sql, std::string_view step) {
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqliteProblem(db, rc, step);
    return std::nullopt;
}

// Makes an empty or unstamped file ours, in one transaction that holds the write lock.
// Another game starting at the same moment may have done it since the file was read: then
// the file is read again instead.
std::optional<Problem> stamp(sqlite3* db, PreferenceDatabase::OpenResult& result) {
    if (auto problem = exec(db, "BEGIN IMMEDIATE", "stamp")) return problem;
    Identity identity = Identity::Empty;
    std::optional<Problem> problem = identify(db, identity);
    if (!problem && identity != Identity::Empty) {
        result.values.clear();
        problem = readValues(db, result);
    }
    if (!problem && identity != Identity::Ours) {
        std::string sql;
        if (identity == Identity::Empty) sql += std::string(kCreateTable) + ";";
        sql += "PRAGMA application_id=" + std::to_string(kApplicationId) +
               ";PRAGMA user_version=" + std::to_string(kFormatVersion);
        problem = exec(db, sql, "stamp");
    }
    if (!problem) problem = exec(db, "COMMIT", "stamp");
    if (problem) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return problem;
}

// Changing the journal mode takes the file for itself, and SQLite answers busy at once
// rather than wait when another connection (a second game making the same new file) holds
// it: tried again, for as long as a write would wait.
std::optional<Problem> switchToWal(sqlite3* db) {
    using Clock = std::chrono::steady_clock;
    const auto giveUp =
        Clock::now() + std::chrono::milliseconds(PreferenceDatabase::kBusyTimeoutMs);
    for (;;) {
        const int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return std::nullopt;
        if ((rc & 0xff) != SQLITE_BUSY || Clock::now() >= giveUp)
            return sqliteProblem(db, rc, "journal mode");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Each write is its own transaction; FULL makes its commit durable before it returns.
std::optional<Problem> prepareForWrites(sqlite3* db, const std::filesystem::path& file,
                                        Identity identity, PreferenceDatabase::OpenResult& result) {
    if (auto problem = switchToWal(db)) {
        // A header whose write version is too new forbids writing a file we may write.
        if (sqlite3_db_readonly(db, "main") == 1 && ::access(file.c_str(), W_OK) == 0) {
            problem->damage = true;
        }
        return problem;
    }
    if (auto problem = exec(db, "PRAGMA synchronous=FULL", "synchronous")) return problem;
    if (identity != Identity::Ours) return stamp(db, result);
    // A file opened for writing may still refuse writes (SQLite's -shm beside it left
    // read-only by an earlier session): the write lock, taken and let go at once, tells.
    // A lock that is only busy says nothing about that.
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_READONLY) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return sqliteProblem(db, rc, "write lock");
    }
    if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return std::nullopt;
}

std::optional<Problem> openSteps(sqlite3* db, const std::filesystem::path& file,
                                 PreferenceDatabase::Access access,
                                 PreferenceDatabase::OpenResult& result) {
    const bool writing = access == PreferenceDatabase::Access::ReadWrite;
    // SQLite opens a file it may not write for reading only; that is for the caller to
    // ask for, knowing that nothing will be saved.
    if (writing && sqlite3_db_readonly(db, "main") == 1 && ::access(file.c_str(), W_OK) != 0) {
        return Problem{false, "open: the file is read-only"};
    }
    Identity identity = Identity::Empty;
    if (auto problem = checkIntegrity(db)) return problem;
    if (auto problem = identify(db, identity)) return problem;
    if (identity != Identity::Empty) {
        if (auto problem = readValues(db, result)) return problem;
    }
    if (!writing) return std::nullopt;
    return prepareForWrites(db, file, identity, result);
}

// An SQLite URI naming the file, every byte that is not plainly safe written as %XX.
std::string snapshotUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '_' || c == '-';
        if (plain) {
            uri.push_back(c);
        } else {
            uri.push_back('%');
            uri.push_back(kHex[u >> 4]);
            uri.push_back(kHex[u & 15]);
        }
    }
    return uri + "?immutable=1";
}

} // namespace

void PreferenceDatabase::CloseConnection::operator()(sqlite3* db) const {
    // close_v2 waits for outstanding statements instead of failing, so the order in which a
    // moved-into database releases its members does not matter.
    sqlite3_close_v2(db);
}

void PreferenceDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceDatabase::OpenResult PreferenceDatabase::open(const std::filesystem::path& file,
                                                        Access access) {
    OpenResult result;
    sqlite3* raw = nullptr;
    // A link in the data folder could point anywhere: SQLite refuses to open one.
    int flags = SQLITE_OPEN_NOFOLLOW;
    std::string name = file.string();
    switch (access) {
    case Access::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case Access::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Access::Snapshot:
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = snapshotUri(file);
        break;
    }
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    PreferenceDatabase database{Connection(raw)};
    std::optional<Problem> problem;
    if (rc != SQLITE_OK) {
        problem = sqliteProblem(raw, rc, "open");
    } else {
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        // Until the file is known to be sound, closing must not checkpoint a write-ahead log
        // into it: a damaged file is kept exactly as it was found.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        problem = openSteps(raw, file, access, result);
    }
    if (!problem && access == Access::ReadWrite) {
        int prepared = prepareKept(raw, kWrite, database.write_);
        if (prepared == SQLITE_OK) prepared = prepareKept(raw, kEraseAll, database.eraseAll_);
        if (prepared == SQLITE_OK) prepared = prepareKept(raw, kReadOne, database.readOne_);
        if (prepared != SQLITE_OK) problem = sqliteProblem(raw, prepared, "prepare");
    }
    if (problem) {
        result.outcome = problem->damage ? Outcome::Damaged : Outcome::Failed;
        result.message = std::move(problem->message);
        // Only damage confined to some rows leaves values worth keeping.
        if (result.outcome != Outcome::Damaged || result.lost == 0) {
            result.values.clear();
            result.lost = 0;
        }
        return result;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.outcome = Outcome::Opened;
    result.database.emplace(std::move(database));
    return result;
}

Status PreferenceDatabase::run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    Status status;
    if (rc != SQLITE_DONE) status = Status::failure(sqliteProblem(db_.get(), rc, "commit").message);
    // Reset even after a failure, so that the kept statement is usable for the next write.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return status;
}

Status PreferenceDatabase::bindAndRun(std::string_view key, const PreferenceValue& value) {
    sqlite3_stmt* statement = write_.get();
    const std::string_view kind = kKindNames[value.index()];
    // The texts outlive the step, so SQLite need not copy them. An empty view may have no
    // data pointer, which SQLite would take for NULL rather than "".
    const char* keyText = key.empty() ? "" : key.data();
    sqlite3_bind_text64(statement, 1, keyText, key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text64(statement, 2, kind.data(), kind.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int64(statement, 3, floatBits(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        const char* text = s.empty() ? "" : s.data();
        sqlite3_bind_text64(statement, 3, text, s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return run(statement);
}

Status PreferenceDatabase::write(std::string_view key, const PreferenceValue& value) {
    if (!write_) return Status::failure("the preference file is closed");
    return bindAndRun(key, value);
}

Status PreferenceDatabase::writeAll(const PreferenceMap& values) {
    if (!write_) return Status::failure("the preference file is closed");
    sqlite3* db = db_.get();
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Status::failure(sqliteProblem(db, rc, "begin").message);
    for (const auto& [key, value] : values) {
        if (Status written = bindAndRun(key, value); !written) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return written;
        }
    }
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Status failed = Status::failure(sqliteProblem(db, rc, "commit").message);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed;
    }
    return {};
}

Status PreferenceDatabase::eraseAll() {
    if (!eraseAll_) return Status::failure("the preference file is closed");
    return run(eraseAll_.get());
}

Status PreferenceDatabase::begin() {
    if (!db_) return Status::failure("the preference file is closed");
    const int rc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Status::failure(sqliteProblem(db_.get(), rc, "begin").message);
    return {};
}

Status PreferenceDatabase::commit() {
    if (!db_) return Status::failure("the preference file is closed");
    const int rc = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Status failed = Status::failure(sqliteProblem(db_.get(), rc, "commit").message);
        rollback();
        return failed;
    }
    return {};
}

void PreferenceDatabase::rollback() {
    if (db_ && !sqlite3_get_autocommit(db_.get())) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

Result<PreferenceMap> PreferenceDatabase::readAll() {
    if (!db_) return Result<PreferenceMap>::failure("the preference file is closed");
    PreferenceMap values;
    const int rc = eachRow(db_.get(), kReadAll, [&](sqlite3_stmt* row) {
        if (auto value = rowValue(row)) values.insert_or_assign(columnText(row, 0), *value);
    });
    if (rc != SQLITE_OK) {
        return Result<PreferenceMap>::failure(sqliteProblem(db_.get(), rc, "read").message);
    }
    return values;
}

Result<std::optional<PreferenceValue>> PreferenceDatabase::read(std::string_view key) {
    using Out = Result<std::optional<PreferenceValue>>;
    if (!readOne_) return Out::failure("the preference file is closed");
    sqlite3_stmt* statement = readOne_.get();
    const char* keyText = key.empty() ? "" : key.data();
    sqlite3_bind_text64(statement, 1, keyText, key.size(), SQLITE_STATIC, SQLITE_UTF8);
    std::optional<PreferenceValue> value;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        value = rowValue(statement);
        rc = sqlite3_step(statement);
    }
    Out result = rc == SQLITE_DONE ? Out(std::move(value))
                                   : Out::failure(sqliteProblem(db_.get(), rc, "read").message);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result;
}

Status PreferenceDatabase::finish() {
    if (!db_) return Status::failure("the preference file is closed");
    write_.reset();
    eraseAll_.reset();
    readOne_.reset();
    // Leaving write-ahead mode checkpoints the log and deletes it; it fails if it cannot.
    std::string mode;
    const int rc = eachRow(db_.get(), "PRAGMA journal_mode=DELETE",
                           [&](sqlite3_stmt* row) { mode = columnText(row, 0); });
    if (rc != SQLITE_OK) return Status::failure(sqliteProblem(db_.get(), rc, "finish").message);
    if (mode != "delete") return Status::failure("finish: the journal mode stayed '" + mode + "'");
    db_.reset();
    return {};
}

} // namespace hh
