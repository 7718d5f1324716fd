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

/// Closes a file descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// The folder itself, never a link to one: files are then made and renamed relative to it.
Result<int> openFolder(const std::filesystem::path& folder) {
    const std::filesystem::path at = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(at.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (errno == ELOOP || (errno == ENOTDIR && isSymbolicLink(at)))
        return Result<int>::failure("'" + at.string() + "' is a symbolic link");
    return Result<int>::failure(systemFailure("cannot open folder", at).error());
}

bool isLinkIn(int folder, const std::string& name) {
    struct stat info {};
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(info.st_mode);
}

Status writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Status::failure(n == 0 ? "nothing written" : std::strerror(errno));
        done += static_cast<std::size_t>(n);
    }
    return {};
}

} // namespace

Status createPrivateFolders(const std::filesystem::path& folder) {
    // The missing folders, innermost first; those above them exist already.
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path at = folder; !at.empty(); at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                errno = ENOTDIR;
                return systemFailure("cannot create folder", at);
            }
            break;
        }
        if (errno != ENOENT) return systemFailure("cannot create folder", at);
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // The umask can only take bits away; chmod puts back what it took from the owner.
        if (::mkdir(it->c_str(), kPrivateFolder) != 0) {
            // Made meanwhile by someone else: it keeps its mode, as a folder found does.
            if (errno == EEXIST) continue;
            return systemFailure("cannot create folder", *it);
        }
        if (::chmod(it->c_str(), kPrivateFolder) != 0) {
            return systemFailure("cannot restrict folder", *it);
        }
    }
    return {};
}

Status createPrivateFile(const std::filesystem::path& file) {
    // O_EXCL never follows a link: a link planted under the name is found, not written.
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFile);
    if (fd < 0) {
        if (errno != EEXIST) return systemFailure("cannot create file", file);
        if (isSymbolicLink(file)) {
            return Status::failure("'" + file.string() + "' is a symbolic link");
        }
        return {};
    }
    const bool restricted = ::fchmod(fd, kPrivateFile) == 0;
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    if (!restricted) return systemFailure("cannot restrict file", file);
    return {};
}

bool isSymbolicLink(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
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

Status replacePrivateFile(const std::filesystem::path& folder, std::string_view name,
                          std::string_view bytes) {
    if (Status made = createPrivateFolders(folder); !made) return made;
    const Result<int> opened = openFolder(folder);
    if (!opened) return Status::failure(opened.error());
    const Descriptor dir(opened.value());
    const std::filesystem::path file = folder / name;
    const std::string target(name);
    if (isLinkIn(dir.get(), target))
        return Status::failure("'" + file.string() + "' is a symbolic link");

    const std::string temp = target + ".tmp";
    const auto makeTemp = [&] {
        return ::openat(dir.get(), temp.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFile);
    };
    int fd = makeTemp();
    if (fd < 0 && errno == EEXIST) {
        // Left by a run cut short, or planted: removed (a link goes, not what it points to).
        ::unlinkat(dir.get(), temp.c_str(), 0);
        fd = makeTemp();
    }
    if (fd < 0) return systemFailure("cannot create file", folder / temp);
    const Descriptor out(fd);
    Status written = writeAll(out.get(), bytes);
    if (written && ::fchmod(out.get(), kPrivateFile) != 0)
        written = systemFailure("cannot restrict file", folder / temp);
    if (written && ::fsync(out.get()) != 0)
        written = systemFailure("cannot sync file", folder / temp);
    if (written && ::renameat(dir.get(), temp.c_str(), dir.get(), target.c_str()) != 0)
        written = systemFailure("cannot replace file", file);
    if (!written) {
        ::unlinkat(dir.get(), temp.c_str(), 0);
        return Status::failure("cannot write '" + file.string() + "': " + written.error());
    }
    if (::fsync(dir.get()) != 0) return systemFailure("cannot sync folder", folder);
    return {};
}

namespace {

/// Why a file that is not a regular one is refused, in the words of the game's reader.
std::string notRegular(mode_t mode) {
    const char* what = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a FIFO"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                        : "not a file";
    return std::string("is not a regular file (") + what + ")";
}

} // namespace

Result<std::string> readPrivateFile(const std::filesystem::path& folder, std::string_view name,
                                    std::size_t limit) {
    using Out = Result<std::string>;
    const Result<int> opened = openFolder(folder);
    if (!opened) return Out::failure(opened.error());
    const Descriptor dir(opened.value());
    const std::string target(name);
    // What is under the name is asked first, without following a link: a link is refused,
    // and so is anything but a regular file (a socket cannot even be opened).
    struct stat info {};
    if (::fstatat(dir.get(), target.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return Out::failure("no such file");
        return Out::failure(std::string("cannot open it: ") + std::strerror(errno));
    }
    if (S_ISLNK(info.st_mode)) return Out::failure("is a symbolic link");
    if (!S_ISREG(info.st_mode)) return Out::failure(notRegular(info.st_mode));
    // Non-blocking, so that a FIFO put under the name since cannot hang the open.
    const Descriptor fd(
        ::openat(dir.get(), target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ELOOP) return Out::failure("is a symbolic link");
        if (errno == ENOENT) return Out::failure("no such file");
        return Out::failure(std::string("cannot open it: ") + std::strerror(errno));
    }
    if (::fstat(fd.get(), &info) != 0) return Out::failure(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Out::failure(notRegular(info.st_mode));
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        return Out::failure("is larger than the limit of " + std::to_string(limit) + " bytes");
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Out::failure(std::string("cannot read it: ") + std::strerror(errno));
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > limit)
            return Out::failure("is larger than the limit of " + std::to_string(limit) + " bytes");
    }
    return bytes;
}

} // namespace hh
