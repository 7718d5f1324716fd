#include "platform/prefs/openPreferenceFile.hpp"

#include "platform/core/Log.hpp"
#include "platform/prefs/DamagedFile.hpp"
#include "platform/prefs/PrivateFiles.hpp"
#include "platform/prefs/sqlite/PreferenceDatabase.hpp"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

namespace hh {

OpenedPreferenceFile::OpenedPreferenceFile() = default;
OpenedPreferenceFile::OpenedPreferenceFile(OpenedPreferenceFile&&) noexcept = default;
OpenedPreferenceFile& OpenedPreferenceFile::operator=(OpenedPreferenceFile&&) noexcept = default;
OpenedPreferenceFile::~OpenedPreferenceFile() = default;

namespace {

using Access = PreferenceDatabase::Access;
using OpenResult = PreferenceDatabase::OpenResult;

constexpr std::string_view kNotSaved = "; progress will not be saved this session";

std::string quoted(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// While a damaged file is replaced, the new store is built under this name first and takes the
// file's place in one rename once it is complete.
std::filesystem::path stagedName(const std::filesystem::path& file) {
    std::filesystem::path staged = file;
    staged += ".new";
    return staged;
}

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
}

bool isThere(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

void removeWithCompanions(const std::filesystem::path& file) {
    std::error_code ec;
    for (const std::filesystem::path& own : withCompanions(file))
        std::filesystem::remove(own, ec);
}

// The first of the store's own names that is a symbolic link: saving through it would write
// wherever it points.
std::optional<std::filesystem::path> linkAmong(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> names = withCompanions(file);
    names.push_back(stagedName(file));
    for (const std::filesystem::path& name : names)
        if (isSymbolicLink(name)) return name;
    return std::nullopt;
}

// In words a player understands, why a file that can be read cannot be written.
std::string whyNotWritable(const std::filesystem::path& file, std::string_view technical) {
    const std::filesystem::path folder = folderOf(file);
    if (::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
        return "the data folder is read-only";
    if (::access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
        return "the progress file is read-only";
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0) return "the disk is full";
    return std::string(technical);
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
    if (!isThere(file) && isRegularFile(staged)) std::filesystem::rename(staged, file, ec);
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
OpenResult replaceDamaged(const std::filesystem::path& file, OpenResult damaged) {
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

// Whether SQLite's log beside the file holds changes not yet folded into it.
bool logHoldsChanges(const std::filesystem::path& file) {
    std::filesystem::path wal = file;
    wal += "-wal";
    if (isSymbolicLink(wal)) return false; // not ours: what it points to is no log of ours
    std::error_code ec;
    const auto size = std::filesystem::file_size(wal, ec);
    return !ec && size > 0;
}

// Reads a file that cannot be written: through SQLite's locks when it can use them, else as
// the file stands, which on a read-only folder nobody can change under us.
OpenResult openForReading(const std::filesystem::path& file, bool& latestUnread) {
    OpenResult opened = PreferenceDatabase::open(file, Access::ReadOnly);
    if (opened.outcome != PreferenceDatabase::Outcome::Failed) return opened;
    latestUnread = logHoldsChanges(file);
    return PreferenceDatabase::open(file, Access::Snapshot);
}

OpenedPreferenceFile notKept(const std::filesystem::path& file, const std::string& why,
                             std::string shortWhy) {
    logLine("Cannot open preference file " + quoted(file) + ": " + why + std::string(kNotSaved));
    OpenedPreferenceFile result;
    result.whyNotSaved = std::move(shortWhy);
    return result;
}

// The store's file could not be opened for writing: read what it holds, if anything can.
OpenedPreferenceFile readOnly(const std::filesystem::path& file, const std::string& why,
                              std::string shortWhy) {
    bool latestUnread = false;
    OpenResult opened = openForReading(file, latestUnread);
    if (opened.outcome != PreferenceDatabase::Outcome::Opened) {
        return notKept(file, why + "; reading it failed too (" + opened.message + ")",
                       std::move(shortWhy));
    }
    logLine("Preference file " + quoted(file) + " can be read but not written (" + why +
            "); the game plays with the progress it holds" +
            (latestUnread ? ", without the latest changes, which its -wal file holds" : "") +
            std::string(kNotSaved));
    OpenedPreferenceFile result;
    result.values = std::move(opened.values);
    result.read = true;
    result.whyNotSaved = std::move(shortWhy);
    return result;
}

} // namespace

OpenedPreferenceFile openPreferenceFile(const std::filesystem::path& file) {
    if (isSymbolicLink(file)) {
        return notKept(file, "it is a symbolic link, which the game does not follow",
                       file.filename().string() + " is a symbolic link");
    }
    if (const auto link = linkAmong(file)) {
        const std::string why =
            quoted(*link) + " is a symbolic link, which the game does not follow";
        const std::string shortWhy = link->filename().string() + " is a symbolic link";
        if (!isRegularFile(file)) return notKept(file, why, shortWhy);
        return readOnly(file, why, shortWhy);
    }
    if (Status ready = prepareFile(file); !ready) {
        if (!isRegularFile(file)) {
            return notKept(file, "cannot create it: " + ready.error(),
                           whyNotWritable(file, "its file cannot be made"));
        }
        return readOnly(file, ready.error(), whyNotWritable(file, ready.error()));
    }
    OpenResult opened = PreferenceDatabase::open(file);
    if (opened.outcome == PreferenceDatabase::Outcome::Damaged) {
        opened = replaceDamaged(file, std::move(opened));
        if (opened.outcome != PreferenceDatabase::Outcome::Opened) {
            return notKept(file, opened.message, "its file is damaged");
        }
    }
    if (opened.outcome != PreferenceDatabase::Outcome::Opened) {
        return readOnly(file, opened.message, whyNotWritable(file, opened.message));
    }
    OpenedPreferenceFile result;
    result.database = std::make_unique<PreferenceDatabase>(std::move(*opened.database));
    result.values = std::move(opened.values);
    result.read = true;
    return result;
}

} // namespace hh
