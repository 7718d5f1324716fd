#include "platform/prefs/PreferenceStore.hpp"

#include "platform/core/Log.hpp"
#include "platform/prefs/DamagedFile.hpp"
#include "platform/prefs/PrivateFiles.hpp"
#include "platform/prefs/sqlite/PreferenceDatabase.hpp"

#include <system_error>
#include <utility>

namespace hh {

namespace {

constexpr std::string_view kNotSaved = "; progress will not be saved this session";

std::string quoted(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

// While a damaged file is replaced, the new store is built under this name first and takes the
// file's place in one rename once it is complete.
std::filesystem::path stagedName(const std::filesystem::path& file) {
    std::filesystem::path staged = file;
    staged += ".new";
    return staged;
}

void removeWithCompanions(const std::filesystem::path& file) {
    std::error_code ec;
    for (const std::filesystem::path& own : withCompanions(file))
        std::filesystem::remove(own, ec);
}

// The folders and an empty file, the player's only; files an older version left readable by
// others are restricted too (a failure there is only logged).
Status prepareFile(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        if (Status created = createPrivateFolders(folder); !created) return created;
    }
    // A replacement cut short after the damaged file went aside left the new store, complete,
    // under its staged name.
    std::error_code ec;
    const std::filesystem::path staged = stagedName(file);
    if (!std::filesystem::exists(file, ec) && std::filesystem::is_regular_file(staged, ec)) {
        std::filesystem::rename(staged, file, ec);
    }
    if (Status created = createPrivateFile(file); !created) return created;
    for (const std::filesystem::path& own : withCompanions(file)) {
        if (Status restricted = restrictToOwner(own); !restricted) logLine(restricted.error());
    }
    return {};
}

// Builds a store holding `values` under the staged name, complete in that one file.
Status stage(const std::filesystem::path& staged, const PreferenceMap& values) {
    removeWithCompanions(staged);
    if (Status created = createPrivateFile(staged); !created) return created;
    auto opened = PreferenceDatabase::open(staged);
    if (opened.outcome != PreferenceDatabase::Outcome::Opened) {
        return Status::failure(opened.message);
    }
    if (Status saved = opened.database->writeAll(values); !saved) return saved;
    if (Status finished = opened.database->finish(); !finished) return finished;
    return syncFolder(staged.parent_path());
}

// Moves a damaged file aside and puts a fresh store in its place, holding what could still be
// read from the damaged one: built aside first, so that a kill at any moment leaves either
// the damaged file or the complete new one. Logs what happened; on failure the result says why.
PreferenceDatabase::OpenResult replaceDamaged(const std::filesystem::path& file,
                                              PreferenceDatabase::OpenResult damaged) {
    using OpenResult = PreferenceDatabase::OpenResult;
    const PreferenceMap& kept = damaged.values;
    const std::filesystem::path staged = stagedName(file);
    // Should staging fail, the kept keys are written into the fresh file below instead.
    bool isStaged = !kept.empty() && stage(staged, kept).ok();
    if (!isStaged) removeWithCompanions(staged);

    const Result<MovedAside> moved = moveDamagedFileAside(file);
    if (!moved) {
        removeWithCompanions(staged);
        OpenResult failed;
        failed.message = "it is damaged (" + damaged.message + ") and could not be moved aside (" +
                         moved.error() + ")";
        return failed;
    }
    if (!moved.value().warning.empty()) logLine(moved.value().warning);
    if (isStaged) {
        std::error_code ec;
        std::filesystem::rename(staged, file, ec);
        isStaged = !ec;
        if (ec) removeWithCompanions(staged);
        if (Status synced = syncFolder(file.parent_path()); !synced) logLine(synced.error());
    }

    OpenResult fresh;
    if (Status created = createPrivateFile(file); !created) {
        fresh.message = created.error();
    } else {
        fresh = PreferenceDatabase::open(file);
    }
    std::string outcome = "the game starts with empty progress";
    if (damaged.lost > 0) {
        outcome = "kept " + std::to_string(kept.size()) + " keys, lost " +
                  std::to_string(damaged.lost) + (kept.empty() ? "; " + outcome : "");
    }
    if (fresh.outcome == PreferenceDatabase::Outcome::Opened && !isStaged && !kept.empty()) {
        if (Status saved = fresh.database->writeAll(kept); !saved) {
            outcome += " (the kept keys could not be saved: " + saved.error() + ")";
        }
        fresh.values = kept; // the game goes on with them, saved or not
    }
    logLine("Preference file " + quoted(file) + " was damaged (" + damaged.message +
            "); moved it to " + quoted(moved.value().movedTo) + "; " + outcome);
    return fresh;
}

} // namespace

PreferenceStore::PreferenceStore() = default;
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;
PreferenceStore::~PreferenceStore() = default;

PreferenceStore PreferenceStore::openFile(const std::filesystem::path& file) {
    PreferenceStore store;
    if (Status ready = prepareFile(file); !ready) {
        logLine("Cannot create preference file " + quoted(file) + ": " + ready.error() +
                std::string(kNotSaved));
        return store;
    }
    auto opened = PreferenceDatabase::open(file);
    if (opened.outcome == PreferenceDatabase::Outcome::Damaged) {
        opened = replaceDamaged(file, std::move(opened));
    }
    if (opened.outcome != PreferenceDatabase::Outcome::Opened) {
        logLine("Cannot open preference file " + quoted(file) + ": " + opened.message +
                std::string(kNotSaved));
        return store;
    }
    store.file_ = file;
    store.db_ = std::make_unique<PreferenceDatabase>(std::move(*opened.database));
    store.values_ = std::move(opened.values);
    return store;
}

PreferenceStore PreferenceStore::inMemory() {
    return PreferenceStore();
}

template <class T> const T* PreferenceStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PreferenceStore::readInt(std::string_view key) const {
    const int* value = find<int>(key);
    return value ? *value : 0;
}

float PreferenceStore::readFloat(std::string_view key) const {
    const float* value = find<float>(key);
    return value ? *value : 0.0f;
}

std::string PreferenceStore::readString(std::string_view key) const {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string();
}

Status PreferenceStore::write(std::string_view key, PreferenceValue value) {
    Status saved;
    if (db_) {
        saved = db_->write(key, value);
        if (!saved) {
            saved = Status::failure("Cannot save preference '" + std::string(key) + "' to " +
                                    quoted(file_) + ": " + saved.error());
            logLine(saved.error());
        } else if (afterSave_) {
            afterSave_();
        }
    }
    // The game goes on with the value either way; only its survival is at risk.
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    return saved;
}

Status PreferenceStore::writeInt(std::string_view key, int value) {
    return write(key, PreferenceValue(std::in_place_type<int>, value));
}

Status PreferenceStore::writeFloat(std::string_view key, float value) {
    return write(key, PreferenceValue(std::in_place_type<float>, value));
}

Status PreferenceStore::writeString(std::string_view key, std::string_view value) {
    return write(key, PreferenceValue(std::in_place_type<std::string>, value));
}

bool PreferenceStore::has(std::string_view key) const {
    return values_.contains(key);
}

Status PreferenceStore::eraseAll() {
    Status erased;
    if (db_) {
        erased = db_->eraseAll();
        if (!erased) {
            erased = Status::failure("Cannot erase the preferences in " + quoted(file_) + ": " +
                                     erased.error());
            logLine(erased.error());
        } else if (afterSave_) {
            afterSave_();
        }
    }
    values_.clear();
    return erased;
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::vector<Entry> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        Entry entry{key, static_cast<Kind>(value.index()), 0, 0.0f, {}};
        if (const int* i = std::get_if<int>(&value)) entry.i = *i;
        if (const float* f = std::get_if<float>(&value)) entry.f = *f;
        if (const std::string* s = std::get_if<std::string>(&value)) entry.s = *s;
        result.push_back(std::move(entry));
    }
    return result;
}

} // namespace hh
