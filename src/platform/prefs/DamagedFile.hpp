#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace hh {

/// Where a damaged file went, or why it could not be moved. After an error no new file may be
/// made in its place: a journal left behind would be replayed into it.
struct MoveAsideResult {
    std::filesystem::path movedTo; ///< the file's new name; empty when it was not moved
    std::string error;             ///< empty when the file and all its companions moved
};

/// Renames a damaged SQLite file to `<file>.damaged-YYYYMMDD-HHMMSS` (local time of `when`),
/// with `-2`, `-3`, ... added when that name is taken, and its -wal, -shm and -journal files
/// along with it. Nothing is ever deleted or overwritten.
MoveAsideResult
moveDamagedFileAside(const std::filesystem::path& file,
                     std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

} // namespace hh
