#pragma once

#include "platform/core/Result.hpp"
#include "platform/prefs/PreferenceEdit.hpp"
#include "platform/prefs/PreferenceValue.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class PreferenceDatabase;

/// The player's saved progress: a persistent map from key to an int, float or string.
/// Reads come from memory; each write is committed to the file before it returns. Several
/// processes may use one file at once (two games, a game and the prefs command): a change
/// made with update() reads what the file holds at that moment and commits in the same
/// transaction, so no process writes back a value another has since changed.
class PreferenceStore {
public:
    /// Opens the store kept in `file`, creating its folders (0700) and the file (0600) as
    /// needed. A damaged file, or a database that is not ours, is moved aside untouched and
    /// logged; the store starts with whatever of it could be read (often nothing). A file that
    /// can be read but not written (a read-only folder or file, a full disk, a symbolic link
    /// beside it) is read and the store keeps its values without saving; a file that cannot
    /// be read at all, or that is itself a symbolic link, leaves the store empty and in memory
    /// only. Either is logged once and becomes the notice. Never throws.
    static PreferenceStore openFile(const std::filesystem::path& file);

    /// A store with the same behaviour that keeps nothing on disk (the headless twin); it
    /// counts as saving.
    static PreferenceStore inMemory();

    /// The int saved under the key; 0 when there is none or the key holds another kind.
    int readInt(std::string_view key) const;
    /// The float saved under the key; 0 when there is none or the key holds another kind.
    float readFloat(std::string_view key) const;
    /// The string saved under the key; "" when there is none or the key holds another kind.
    std::string readString(std::string_view key) const;

    // Writes change the value in memory whatever happens; a failure to save it is logged and
    // returned, and the running game may go on with the value it wrote. On a store that
    // cannot save (canSave() false) the failure says why and is not logged again.

    /// Saves an int under the key, replacing whatever the key held.
    [[nodiscard]] Status writeInt(std::string_view key, int value);
    /// Saves a float under the key (exactly, every bit), replacing whatever the key held.
    [[nodiscard]] Status writeFloat(std::string_view key, float value);
    /// Saves a string under the key, replacing whatever the key held.
    [[nodiscard]] Status writeString(std::string_view key, std::string_view value);

    /// Makes one change of several keys: `change` reads the values the file holds now (under
    /// its write lock, so another process's latest change is seen and none can come between)
    /// and writes what it decides; all of it is committed together before this returns, or
    /// none of it. A change that writes nothing commits nothing. Afterwards the keys it read
    /// or wrote hold in memory what the file holds. On failure (the file locked by another
    /// process for longer than the lock timeout, a full disk) nothing changes, in memory
    /// either, and the failure is logged and returned. On a store that cannot save, the
    /// change is made in memory and the failure says why (unlogged). An exception thrown by
    /// `change` abandons it and passes on.
    [[nodiscard]] Status update(const std::function<void(PreferenceEdit&)>& change);

    /// Reads the key again from the file, for a change another process may have made (a
    /// balance about to be shown); the value in memory stays when the file cannot be read.
    void reread(std::string_view key);

    /// Whether anything is saved under the key.
    bool has(std::string_view key) const;

    /// Removes every saved key (from memory even when the file could not be changed).
    [[nodiscard]] Status eraseAll();

    /// Whether what is written is kept: true for a store on a file it can write, and for the
    /// in-memory twin; false for a store that only read its file or could not use it.
    bool canSave() const { return notSaved_.empty(); }
    /// Why nothing is saved ("the data folder is read-only"); empty when canSave().
    const std::string& whyNotSaved() const { return notSaved_; }

    /// Puts a line before the player about saving (a purchase that could not be saved), and
    /// in the log. The store sets one itself when it opens a file it cannot save to.
    void notify(std::string line);
    /// The latest line for the player not yet taken, once: a scene that can show it takes it.
    std::optional<std::string> takeNotice();

    /// The kind a key was written with.
    enum class Kind { Int, Float, String };

    /// One saved key; only the member of its kind is meaningful, the others are zero/empty.
    struct Entry {
        std::string key;
        Kind kind;
        int i;
        float f;
        std::string s;
    };

    /// Every saved key, sorted by key.
    std::vector<Entry> entries() const;

    /// Called after each write, change or erase that reached the file, so that a copy of it
    /// can be brought up to date (the browser build keeps the file in lasting storage so).
    void setAfterSave(std::function<void()> afterSave) { afterSave_ = std::move(afterSave); }

    /// The file the store was read from (also when it cannot save to it); empty when nothing
    /// was read from disk.
    const std::filesystem::path& file() const { return file_; }

    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) noexcept;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    ~PreferenceStore();

private:
    PreferenceStore();
    Status write(std::string_view key, PreferenceValue value);
    Status notSavedFailure(std::string_view what) const;
    Status saveFailure(std::string what, const Status& why) const;
    void apply(const PreferenceMap& written);
    const PreferenceValue* find(std::string_view key) const;

    std::filesystem::path file_;
    std::unique_ptr<PreferenceDatabase> db_; ///< null when nothing is written to disk
    PreferenceMap values_;
    std::string notSaved_;
    std::string notice_;
    bool noticeTaken_ = true;
    std::function<void()> afterSave_;
};

} // namespace hh
