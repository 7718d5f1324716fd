#pragma once

#include "platform/prefs/PreferenceValue.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace hh {

/// The SQLite file behind a PreferenceStore: checks it on open, then commits each write
/// before returning. Movable, not copyable; closes the file when destroyed.
class PreferenceDatabase {
public:
    /// What opening a file found.
    enum class Outcome {
        Opened,  ///< the file is ours and sound (or was created empty)
        Damaged, ///< not an SQLite file, corrupt, or our table has the wrong shape
        Failed,  ///< could not be opened for another reason (permissions, I/O)
    };

    /// The result of open(): the database and its values, or why there is none.
    struct OpenResult;

    /// Opens (or creates) the file and reads every saved value. The file's parent folder
    /// must exist. A damaged file is left untouched and closed again.
    static OpenResult open(const std::filesystem::path& file);

    /// Saves one value under the key, replacing any value of any kind. Returns the error
    /// message when the write could not be committed.
    std::optional<std::string> write(std::string_view key, const PreferenceValue& value);

    /// Removes every saved value. Returns the error message when that failed.
    std::optional<std::string> eraseAll();

private:
    struct CloseConnection {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    explicit PreferenceDatabase(Connection connection) : db_(std::move(connection)) {}
    std::optional<std::string> run(sqlite3_stmt* statement);

    // The connection comes first so that it is closed after the statements are finalized.
    Connection db_;
    Statement write_;
    Statement eraseAll_;
};

struct PreferenceDatabase::OpenResult {
    Outcome outcome = Outcome::Failed;
    std::optional<PreferenceDatabase> database; ///< set when outcome is Opened
    PreferenceMap values;                       ///< everything saved, when Opened
    std::string message;                        ///< what went wrong, otherwise
};

} // namespace hh
