/*
 * Creates folders and files that only their owner can use, narrows the mode of existing files, and
 * flushes folder entries to disk with direct POSIX calls. Each function stops at its first failed
 * call and returns a Status whose text comes from errno. Nothing is shared between calls except
 * errno, so it must still hold the failing call's code when the message is built.
 */
#include "platform/prefs/PrivateFiles.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace hh {

namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;

Status systemFailure(std::string_view what, const std::filesystem::path& path) {
    return Status::failure(std::string(what) + " '" + path.string() + "': " + std::strerror(errno));
}

} // namespace

Status createPrivateFolders(const std::filesystem::path& folder) {
    // The missing folders, innermost first; those above them exist already.
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path at = folder; !at.empty(); at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                // stat succeeded here, so errno has to be set by hand for the message.
                errno = ENOTDIR;
                return systemFailure("cannot create folder", at);
            }
            break;
        }
        if (errno != ENOENT) return systemFailure("cannot create folder", at);
        missing.push_back(at);
        // The root is its own parent, so an absolute path would loop forever; a relative one ends
        // at the empty path.
        if (at == at.parent_path()) break;
    }
    // Outermost first, since mkdir makes one level only. EEXIST is accepted: "a/b/" lists both
    // "a/b" and "a/b/", and the second is there by then.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // The umask can only take bits away; chmod puts back what it took from the owner.
        if (::mkdir(it->c_str(), kPrivateFolder) != 0 && errno != EEXIST) {
            return systemFailure("cannot create folder", *it);
        }
        if (::chmod(it->c_str(), kPrivateFolder) != 0) {
            return systemFailure("cannot restrict folder", *it);
        }
    }
    return {};
}

Status createPrivateFile(const std::filesystem::path& file) {
    // O_EXCL separates a new file from an existing one, whose content and mode stay untouched.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
    if (fd < 0) {
        if (errno == EEXIST) return {};
        return systemFailure("cannot create file", file);
    }
    const bool restricted = ::fchmod(fd, kPrivateFile) == 0;
    // close may overwrite errno.
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    if (!restricted) return systemFailure("cannot restrict file", file);
    return {};
}

Status restrictToOwner(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return {};
        return systemFailure("cannot read the mode of", file);
    }
    // A link is left alone: chmod would change whatever it points to.
    if (!S_ISREG(info.st_mode)) return {};
    const mode_t mode = info.st_mode & 07777;
    // Masking only removes bits: 0644 becomes 0600, 0444 becomes 0400, and 0400 returns here
    // unchanged.
    if ((mode & ~kPrivateFile) == 0) return {};
    if (::chmod(file.c_str(), mode & kPrivateFile) != 0) {
        return systemFailure("cannot restrict file", file);
    }
    return {};
}

Status syncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which open would reject.
    const std::filesystem::path at = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return systemFailure("cannot open folder", at);
    const bool synced = ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    if (!synced) return systemFailure("cannot sync folder", at);
    return {};
}

} // namespace hh
