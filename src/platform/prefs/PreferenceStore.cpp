#include "platform/prefs/PreferenceStore.hpp"

#include "platform/core/Log.hpp"
#include "platform/prefs/DamagedFile.hpp"

#include <system_error>
#include <utility>

namespace hh {

namespace {

constexpr std::string_view kNotSaved = "; progress will not be saved this session";

std::string quoted(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

} // namespace

PreferenceStore PreferenceStore::openFile(const std::filesystem::path& file) {
    PreferenceStore store;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        logLine("Cannot create the folder of preference file " + quoted(file) + ": " +
                ec.message() + std::string(kNotSaved));
        return store;
    }

    auto opened = PreferenceDatabase::open(file);
    if (opened.outcome == PreferenceDatabase::Outcome::Damaged) {
        const MoveAsideResult moved = moveDamagedFileAside(file);
        if (!moved.error.empty()) {
            logLine("Preference file " + quoted(file) + " is damaged (" + opened.message +
                    ") and could not be moved aside (" + moved.error + ")" +
                    std::string(kNotSaved));
            return store;
        }
        logLine("Preference file " + quoted(file) + " was damaged (" + opened.message +
                "); moved it to " + quoted(moved.movedTo) +
                "; the game starts with empty progress");
        opened = PreferenceDatabase::open(file);
    }
    if (opened.outcome != PreferenceDatabase::Outcome::Opened) {
        logLine("Cannot open preference file " + quoted(file) + ": " + opened.message +
                std::string(kNotSaved));
        return store;
    }
    store.file_ = file;
    store.db_ = std::move(opened.database);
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

void PreferenceStore::write(std::string_view key, PreferenceValue value) {
    if (db_) {
        if (auto error = db_->write(key, value)) {
            logLine("Cannot save preference '" + std::string(key) + "' to " + quoted(file_) + ": " +
                    *error);
        }
    }
    // The game goes on with the value either way; only its survival is at risk.
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void PreferenceStore::writeInt(std::string_view key, int value) {
    write(key, PreferenceValue(std::in_place_type<int>, value));
}

void PreferenceStore::writeFloat(std::string_view key, float value) {
    write(key, PreferenceValue(std::in_place_type<float>, value));
}

void PreferenceStore::writeString(std::string_view key, std::string_view value) {
    write(key, PreferenceValue(std::in_place_type<std::string>, value));
}

bool PreferenceStore::has(std::string_view key) const {
    return values_.contains(key);
}

void PreferenceStore::eraseAll() {
    if (db_) {
        if (auto error = db_->eraseAll()) {
            logLine("Cannot erase the preferences in " + quoted(file_) + ": " + *error);
        }
    }
    values_.clear();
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
