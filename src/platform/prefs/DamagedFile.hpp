#pragma once

#include "platform/core/Result.hpp"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace hh {

/// Where a damaged file went with all its companions.
struct MovedAside {
    std::filesystem::path movedTo; ///< the file's new name
    std::string warning;           ///< set when a moved file could not be made private
};

/// The file and the files SQLite may keep beside it (-wal, -shm, -journal), which belong to it.
std::vector<std::filesystem::path> withCompanions(const std::filesystem::path& file);

/// Renames a damaged SQLite file to `<file>.damaged-YYYYMMDD-HHMMSS` (local time of `when`),
/// with `-2`, `-3`, ... added when that name is taken, and its -wal, -shm and -journal files
/// along with it. Nothing is ever deleted or overwritten; the moved files are left no more
/// readable than 0600, since they hold the player's progress. On failure no new file may be
/// made in its place: a journal left behind would be replayed into it.
Result<MovedAside>
moveDamagedFileAside(const std::filesystem::path& file,
                     std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

} // namespace hh
