/*
 * Keeps a map of keys to typed values in memory and, when a database is open, mirrors changes into
 * its file. Reads are answered from the map alone; single writes go to the database first and then
 * to the map, while a change of several keys runs inside one transaction that starts from the
 * file's current values. Two members decide how a change is treated: a reason in notSaved_ makes
 * it fail though memory still changes, and a null db_ without a reason is the in-memory store,
 * where changes succeed without a file. Failures reported by the database are logged here.
 */
#include "platform/prefs/PreferenceStore.hpp"

#include "platform/core/Log.hpp"
#include "platform/prefs/openPreferenceFile.hpp"
#include "platform/prefs/sqlite/PreferenceDatabase.hpp"

#include <utility>

namespace hh {

namespace {

std::string quoted(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

// Abandons a transaction left open by a failure or an exception.
class OpenTransaction {
public:
    explicit OpenTransaction(PreferenceDatabase& db) : db_(db) {}
    ~OpenTransaction() {
        // Covers each early return in update() after begin() as well as an exception from the
        // caller's function.
        if (open_) db_.rollback();
    }
    OpenTransaction(const OpenTransaction&) = delete;
    OpenTransaction& operator=(const OpenTransaction&) = delete;
    void closed() { open_ = false; }

private:
    PreferenceDatabase& db_;
    bool open_ = true;
};

// Keys come out in map order for use in messages: "coins" and "level" give 'coins', 'level'.
std::string keyList(const PreferenceMap& written) {
    std::string keys;
    for (const auto& [key, value] : written)
        keys += (keys.empty() ? "'" : ", '") + key + "'";
    return keys;
}

} // namespace

// These members are defaulted here rather than in the header because unique_ptr needs the complete
// PreferenceDatabase type to destroy it.
PreferenceStore::PreferenceStore() = default;
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;
PreferenceStore::~PreferenceStore() = default;

PreferenceStore PreferenceStore::openFile(const std::filesystem::path& file) {
    OpenedPreferenceFile opened = openPreferenceFile(file);
    PreferenceStore store;
    // The path is kept only if the file was read, so an empty file_ later tells "nothing usable on
    // disk" from "readable but not writable" and selects the failure message.
    if (opened.read) store.file_ = file;
    store.db_ = std::move(opened.database);
    store.values_ = std::move(opened.values);
    store.notSaved_ = std::move(opened.whyNotSaved);
    if (!store.canSave()) {
        // The log has the whole story already; the player gets it in a line.
        store.notice_ = "Progress cannot be saved this session (" + store.notSaved_ + ")";
        store.noticeTaken_ = false;
    }
    return store;
}

PreferenceStore PreferenceStore::inMemory() {
    // A default store has a null db_ and an empty notSaved_, so canSave() is true and writes skip
    // the database.
    return PreferenceStore();
}

const PreferenceValue* PreferenceStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::readInt(std::string_view key) const {
    const PreferenceValue* value = find(key);
    // The kind must match exactly and nothing is converted: a key holding the float 3.0 reads as
    // the int 0.
    const int* i = value ? std::get_if<int>(value) : nullptr;
    return i ? *i : 0;
}

float PreferenceStore::readFloat(std::string_view key) const {
    const PreferenceValue* value = find(key);
    const float* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : 0.0f;
}

std::string PreferenceStore::readString(std::string_view key) const {
    const PreferenceValue* value = find(key);
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string();
}

Status PreferenceStore::notSavedFailure(std::string_view what) const {
    return Status::failure("Cannot save " + std::string(what) + ": " + quoted(file_) +
                           " can be read but not written (" + notSaved_ + ")");
}

Status PreferenceStore::saveFailure(std::string what, const Status& why) const {
    Status failed =
        Status::failure("Cannot save " + what + " to " + quoted(file_) + ": " + why.error());
    logLine(failed.error());
    return failed;
}

void PreferenceStore::apply(const PreferenceMap& written) {
    for (const auto& [key, value] : written)
        values_.insert_or_assign(key, value);
}

// With neither a reason in notSaved_ nor a database, both branches are skipped and the default
// Status reports success.
Status PreferenceStore::write(std::string_view key, PreferenceValue value) {
    Status saved;
    if (!canSave()) {
        saved =
            file_.empty()
                ? Status::failure("Cannot save preference '" + std::string(key) + "': " + notSaved_)
                : notSavedFailure("preference '" + std::string(key) + "'");
    } else if (db_) {
        saved = db_->write(key, value);
        if (!saved) {
            saved = saveFailure("preference '" + std::string(key) + "'", saved);
        } else if (afterSave_) {
            afterSave_();
        }
    }
    // The game goes on with the value either way; only its survival is at risk.
    values_.insert_or_assign(std::string(key), std::move(value));
    return saved;
}

Status PreferenceStore::writeInt(std::string_view key, int value) {
    return write(key, PreferenceValue(std::in_place_type<int>, value));
}

Status PreferenceStore::writeFloat(std::string_view key, float value) {
    return write(key, PreferenceValue(std::in_place_type<float>, value));
}

Status PreferenceStore::writeString(std::string_view key, std::string_view value) {
    // Naming the alternative builds the std::string directly from the view, which does not convert
    // to one implicitly.
    return write(key, PreferenceValue(std::in_place_type<std::string>, value));
}

Status PreferenceStore::update(const std::function<void(PreferenceEdit&)>& change) {
    if (!db_) {
        // In memory: the change is made there, and is kept only by the twin.
        PreferenceEdit edit(values_);
        change(edit);
        if (edit.written().empty()) return {};
        const PreferenceMap written = edit.written();
        apply(written);
        if (canSave()) return {};
        return file_.empty() ? Status::failure("Cannot save " + keyList(written) + ": " + notSaved_)
                             : notSavedFailure(keyList(written));
    }
    // The transaction begins before the read, otherwise another process could commit between the
    // two and be overwritten. The guard follows a successful begin, since a failed one leaves
    // nothing to roll back.
    if (Status began = db_->begin(); !began) return saveFailure("a change", began);
    OpenTransaction transaction(*db_);
    Result<PreferenceMap> saved = db_->readAll();
    if (!saved) return saveFailure("a change", Status::failure(saved.error()));

    PreferenceEdit edit(saved.value());
    change(edit);
    if (!edit.written().empty()) {
        for (const auto& [key, value] : edit.written()) {
            // The first key that fails ends the change: the guard rolls back those already
            // written, and values_ has not been touched yet.
            if (Status put = db_->write(key, value); !put) {
                return saveFailure(keyList(edit.written()), put);
            }
        }
        if (Status committed = db_->commit(); !committed) {
            return saveFailure(keyList(edit.written()), committed);
        }
    } else {
        db_->rollback(); // nothing to commit: the lock goes at once
    }
    transaction.closed();
    // Brings memory up to date even if nothing was written: if values_ has 50 for a key and the
    // file 80, reading it in the change leaves 80 here.
    for (const std::string& key : edit.read()) {
        if (const auto it = saved.value().find(key); it != saved.value().end()) {
            values_.insert_or_assign(key, it->second);
        } else {
            values_.erase(key);
        }
    }
    // Must follow the loop above, so that a key both read and written ends with its new value:
    // read as 80 and written as 30, it ends as 30.
    apply(edit.written());
    if (!edit.written().empty() && afterSave_) afterSave_();
    return {};
}

void PreferenceStore::reread(std::string_view key) {
    if (!db_ || !canSave()) return;
    Result<std::optional<PreferenceValue>> read = db_->read(key);
    if (!read) return; // the next change reads it under the lock anyway
    if (read.value()) {
        values_.insert_or_assign(std::string(key), std::move(*read.value()));
    } else if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
}

bool PreferenceStore::has(std::string_view key) const {
    return values_.contains(key);
}

Status PreferenceStore::eraseAll() {
    Status erased;
    if (!canSave()) {
        erased = file_.empty()
                     ? Status::failure("Cannot erase the preferences: " + notSaved_)
                     : Status::failure("Cannot erase the preferences: " + quoted(file_) +
                                       " can be read but not written (" + notSaved_ + ")");
    } else if (db_) {
        erased = db_->eraseAll();
        if (!erased) {
            erased = Status::failure("Cannot erase the preferences in " + quoted(file_) + ": " +
                                     erased.error());
            logLine(erased.error());
        } else if (afterSave_) {
            afterSave_();
        }
    }
    // Runs on failure too, so memory can be empty while the file still holds its keys.
    values_.clear();
    return erased;
}

void PreferenceStore::notify(std::string line) {
    logLine(line);
    // Replaces a line not yet taken, so only the latest one is kept.
    notice_ = std::move(line);
    noticeTaken_ = false;
}

std::optional<std::string> PreferenceStore::takeNotice() {
    // The flag, not the text, marks a pending notice; it starts as true, so a store without a
    // notice returns nullopt.
    if (noticeTaken_) return std::nullopt;
    noticeTaken_ = true;
    return notice_;
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::vector<Entry> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        // The cast relies on Kind listing its members in the order of the PreferenceValue
        // alternatives: index 0 is Int, 1 Float and 2 String. Reordering one without the other
        // would mislabel entries.
        Entry entry{key, static_cast<Kind>(value.index()), 0, 0.0f, {}};
        if (const int* i = std::get_if<int>(&value)) entry.i = *i;
        if (const float* f = std::get_if<float>(&value)) entry.f = *f;
        if (const std::string* s = std::get_if<std::string>(&value)) entry.s = *s;
        result.push_back(std::move(entry));
    }
    return result;
}

} // namespace hh
