#pragma once

#include "platform/core/Result.hpp"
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
/// Reads come from memory; each write is committed to the file before it returns.
class PreferenceStore {
public:
    /// Opens the store kept in `file`, creating its folders (0700) and the file (0600) as
    /// needed. A damaged file, or a database that is not ours, is moved aside untouched and
    /// logged; the store starts with whatever of it could be read (often nothing). A file that
    /// cannot be opened at all is logged and the store works in memory only. Never throws.
    static PreferenceStore openFile(const std::filesystem::path& file);

    /// A store with the same behaviour that keeps nothing on disk (the headless twin).
    static PreferenceStore inMemory();

    /// The int saved under the key; 0 when there is none or the key holds another kind.
    int readInt(std::string_view key) const;
    /// The float saved under the key; 0 when there is none or the key holds another kind.
    float readFloat(std::string_view key) const;
    /// The string saved under the key; "" when there is none or the key holds another kind.
    std::string readString(std::string_view key) const;

    // Writes change the value in memory whatever happens; a failure to save it is logged and
    // returned, and the running game may go on with the value it wrote.

    /// Saves an int under the key, replacing whatever the key held.
    [[nodiscard]] Status writeInt(std::string_view key, int value);
    /// Saves a float under the key (exactly, every bit), replacing whatever the key held.
    [[nodiscard]] Status writeFloat(std::string_view key, float value);
    /// Saves a string under the key, replacing whatever the key held.
    [[nodiscard]] Status writeString(std::string_view key, std::string_view value);

    /// Whether anything is saved under the key.
    bool has(std::string_view key) const;

    /// Removes every saved key (from memory even when the file could not be changed).
    [[nodiscard]] Status eraseAll();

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

    /// Called after each write or erase that reached the file, so that a copy of it can be
    /// brought up to date (the browser build keeps the file in lasting storage this way).
    void setAfterSave(std::function<void()> afterSave) { afterSave_ = std::move(afterSave); }

    /// The file behind the store; empty when nothing is kept on disk.
    const std::filesystem::path& file() const { return file_; }

    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) noexcept;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    ~PreferenceStore();

private:
    PreferenceStore();
    Status write(std::string_view key, PreferenceValue value);
    template <class T> const T* find(std::string_view key) const;

    std::filesystem::path file_;
    std::unique_ptr<PreferenceDatabase> db_; ///< null in memory
    PreferenceMap values_;
    std::function<void()> afterSave_;
};

} // namespace hh
