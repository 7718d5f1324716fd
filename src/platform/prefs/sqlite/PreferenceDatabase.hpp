#pragma once

#include "platform/core/Result.hpp"
#include "platform/prefs/PreferenceValue.hpp"

#include <cstddef>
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
/// before returning, or a transaction's writes together. Movable, not copyable; closes the
/// file when destroyed. A file that is a symbolic link is never opened.
///
/// A file is ours when its header carries our application id and format version and it holds
/// exactly our table; a file with no application id but exactly our table (written before the
/// id existed) is ours too, and is stamped when opened.
class PreferenceDatabase {
public:
    /// What opening a file found.
    enum class Outcome {
        Opened,  ///< the file is ours and sound (or was created empty)
        Damaged, ///< not an SQLite file, corrupt, not ours, or holds rows we cannot read
        Failed,  ///< could not be opened for another reason (permissions, I/O)
    };

    /// How a file is opened.
    enum class Access {
        ReadWrite, ///< for reading and writing; an empty file is made ours
        ReadOnly,  ///< for reading, with SQLite's locks and its log (needs a usable -shm)
        Snapshot,  ///< for reading the file as it stands, without locks or log: for a file
                   ///< no one can change (its folder cannot be written)
    };

    /// The result of open(): the database and its values, or why there is none.
    struct OpenResult;

    /// Opens the file (ReadWrite creates it) and reads every saved value. The file's parent
    /// folder must exist. A damaged file is left untouched and closed again. ReadWrite fails
    /// (Outcome::Failed) on a file that only allows reading.
    static OpenResult open(const std::filesystem::path& file, Access access = Access::ReadWrite);

    /// Saves one value under the key, replacing any value of any kind; committed on return.
    [[nodiscard]] Status write(std::string_view key, const PreferenceValue& value);

    /// Saves every value of the map in one transaction: all of them or, on failure, none.
    [[nodiscard]] Status writeAll(const PreferenceMap& values);

    /// Removes every saved value; committed on return.
    [[nodiscard]] Status eraseAll();

    /// Starts a transaction that holds the file's write lock until commit() or rollback():
    /// waits up to kBusyTimeoutMs for another connection to let go of it. Reads and writes
    /// in between see and make one consistent change.
    [[nodiscard]] Status begin();
    /// Commits the transaction: durable on return.
    [[nodiscard]] Status commit();
    /// Abandons the transaction, if one is open.
    void rollback();
    /// Every saved value as the file holds it now; rows we could not have written are left
    /// out.
    [[nodiscard]] Result<PreferenceMap> readAll();
    /// The value saved under one key as the file holds it now, or nothing.
    [[nodiscard]] Result<std::optional<PreferenceValue>> read(std::string_view key);

    /// How long a write waits for another connection's write lock before it gives up.
    static constexpr int kBusyTimeoutMs = 2000;

    /// Folds the write-ahead log into the file and leaves write-ahead mode, so that the file
    /// alone holds everything and may be renamed; no write is possible afterwards.
    [[nodiscard]] Status finish();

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
    Status bindAndRun(std::string_view key, const PreferenceValue& value);
    Status run(sqlite3_stmt* statement);

    // The connection comes first so that it is closed after the statements are finalized.
    Connection db_;
    Statement write_;
    Statement eraseAll_;
    Statement readOne_;
};

struct PreferenceDatabase::OpenResult {
    Outcome outcome = Outcome::Failed;
    std::optional<PreferenceDatabase> database; ///< set when outcome is Opened
    /// Everything saved, when Opened. When Damaged only by rows we cannot read (`lost` > 0),
    /// the rows that could be read; otherwise empty.
    PreferenceMap values;
    std::size_t lost = 0; ///< rows that could not be read (Damaged only)
    std::string message;  ///< what went wrong, otherwise
};

} // namespace hh
