#include "platform/prefs/sqlite/PreferenceDatabase.hpp"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace hh {

namespace {

constexpr std::string_view kKindNames[] = {"int", "float", "string"};

// The table's shape; a table of this name with any other columns is not ours.
constexpr const char* kCreateTable =
    "CREATE TABLE preference (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
constexpr const char* kTableColumns = "SELECT name, pk FROM pragma_table_info('preference')";
constexpr const char* kWrite =
    "INSERT OR REPLACE INTO preference (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kEraseAll = "DELETE FROM preference";
constexpr const char* kReadAll = "SELECT key, kind, value FROM preference";

// Another process (the prefs command while the game runs) may hold the write lock briefly.
constexpr int kBusyTimeoutMs = 2000;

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
    if (rc != SQLITE_OK) return sqliteProblem(db, rc, "integrity check");
    if (report != std::vector<std::string>{"ok"}) {
        return damage("integrity check: " + (report.empty() ? "no answer" : report.front()));
    }
    return std::nullopt;
}

std::optional<Problem> checkTable(sqlite3* db, bool& exists) {
    std::vector<std::string> types;
    int rc = eachRow(db, "SELECT type FROM sqlite_master WHERE name = 'preference'",
                     [&](sqlite3_stmt* row) { types.push_back(columnText(row, 0)); });
    if (rc != SQLITE_OK) return sqliteProblem(db, rc, "schema");
    exists = !types.empty();
    if (!exists) return std::nullopt;
    if (types.front() != "table") return damage("'preference' is not a table");

    std::vector<std::pair<std::string, int>> columns;
    rc = eachRow(db, kTableColumns, [&](sqlite3_stmt* row) {
        columns.emplace_back(columnText(row, 0), sqlite3_column_int(row, 1));
    });
    if (rc != SQLITE_OK) return sqliteProblem(db, rc, "schema");
    const std::vector<std::pair<std::string, int>> expected{{"key", 1}, {"kind", 0}, {"value", 0}};
    if (columns != expected) return damage("table 'preference' has other columns than ours");
    return std::nullopt;
}

std::optional<Problem> readValues(sqlite3* db, PreferenceMap& values) {
    std::optional<std::string> unreadable;
    const int rc = eachRow(db, kReadAll, [&](sqlite3_stmt* row) {
        if (auto value = rowValue(row)) {
            values.insert_or_assign(columnText(row, 0), std::move(*value));
        } else if (!unreadable) {
            unreadable = columnText(row, 0);
        }
    });
    if (rc != SQLITE_OK) return sqliteProblem(db, rc, "read");
    if (unreadable) return damage("unreadable value for key '" + *unreadable + "'");
    return std::nullopt;
}

// Each write is its own transaction; FULL makes its commit durable before it returns.
std::optional<Problem> prepareForWrites(sqlite3* db, bool createTable) {
    int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqliteProblem(db, rc, "journal mode");
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqliteProblem(db, rc, "synchronous");
    if (createTable &&
        (rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return sqliteProblem(db, rc, "create table");
    }
    return std::nullopt;
}

std::optional<Problem> openSteps(sqlite3* db, PreferenceMap& values) {
    bool tableExists = false;
    if (auto problem = checkIntegrity(db)) return problem;
    if (auto problem = checkTable(db, tableExists)) return problem;
    if (tableExists) {
        if (auto problem = readValues(db, values)) return problem;
    }
    return prepareForWrites(db, !tableExists);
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

PreferenceDatabase::OpenResult PreferenceDatabase::open(const std::filesystem::path& file) {
    OpenResult result;
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
        problem = openSteps(raw, result.values);
    }
    if (!problem) {
        int prepared = prepareKept(raw, kWrite, database.write_);
        if (prepared == SQLITE_OK) prepared = prepareKept(raw, kEraseAll, database.eraseAll_);
        if (prepared != SQLITE_OK) problem = sqliteProblem(raw, prepared, "prepare");
    }
    if (problem) {
        result.outcome = problem->damage ? Outcome::Damaged : Outcome::Failed;
        result.message = std::move(problem->message);
        result.values.clear();
        return result;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.outcome = Outcome::Opened;
    result.database.emplace(std::move(database));
    return result;
}

std::optional<std::string> PreferenceDatabase::run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    std::optional<std::string> error;
    if (rc != SQLITE_DONE) error = sqliteProblem(db_.get(), rc, "commit").message;
    // Reset even after a failure, so that the kept statement is usable for the next write.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return error;
}

std::optional<std::string> PreferenceDatabase::write(std::string_view key,
                                                     const PreferenceValue& value) {
    if (!write_) return "the preference file is closed";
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
        sqlite3_bind_text64(statement, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return run(statement);
}

std::optional<std::string> PreferenceDatabase::eraseAll() {
    if (!eraseAll_) return "the preference file is closed";
    return run(eraseAll_.get());
}

} // namespace hh
