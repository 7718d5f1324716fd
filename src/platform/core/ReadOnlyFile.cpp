#include "platform/core/ReadOnlyFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace hh {

namespace {

/// What a file that is not a regular one is, for messages.
const char* whatItIs(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

std::string notRegular(mode_t mode) {
    return std::string("is not a regular file (") + whatItIs(mode) + ")";
}

std::string cannotRead(int error) {
    return std::string("cannot be read (") + std::strerror(error) + ")";
}

std::string tooLarge(std::uint64_t limit, FileKind kind) {
    return "is larger than the limit of " + std::to_string(limit) + " bytes for " +
           std::string(fileLimit(kind).name);
}

} // namespace

ReadOnlyFile::ReadOnlyFile(int fd, std::uint64_t size, FileKind kind, std::string label)
    : fd_(fd), size_(size), kind_(kind), label_(std::move(label)) {}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), kind_(other.kind_),
      label_(std::move(other.label_)) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        kind_ = other.kind_;
        label_ = std::move(other.label_);
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string ReadOnlyFile::problem(std::string_view what) const {
    return label_.empty() ? std::string(what) : label_ + ": " + std::string(what);
}

Result<ReadOnlyFile> ReadOnlyFile::open(const std::filesystem::path& file, FileKind kind,
                                        std::optional<std::string> label) {
    using Out = Result<ReadOnlyFile>;
    ReadOnlyFile opened(-1, 0, kind, label ? std::move(*label) : file.string());
    // Non-blocking, so that a FIFO cannot hang the open; the descriptor's own type is what
    // counts, so nothing can be swapped in between a check and the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A socket cannot be opened at all: say what it is rather than why the open failed.
        struct stat info {};
        if (error != ENOENT && ::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            return Out::failure(opened.problem(notRegular(info.st_mode)));
        return Out::failure(opened.problem(cannotRead(error)));
    }
    opened.fd_ = fd;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Out::failure(opened.problem(cannotRead(errno)));
    if (!S_ISREG(info.st_mode)) return Out::failure(opened.problem(notRegular(info.st_mode)));
    const std::uint64_t size = info.st_size < 0 ? 0 : static_cast<std::uint64_t>(info.st_size);
    const std::uint64_t limit = fileLimit(kind).maxBytes;
    if (size > limit) return Out::failure(opened.problem(tooLarge(limit, kind)));
    // Reads of a regular file never wait; the libraries handed the descriptor expect it
    // blocking all the same.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    opened.size_ = size;
    return Out(std::move(opened));
}

Result<std::string> ReadOnlyFile::readAll(std::uint64_t maxBytes) {
    using Out = Result<std::string>;
    const std::uint64_t limit = std::min(maxBytes, fileLimit(kind_).maxBytes);
    if (size_ > limit) return Out::failure(problem(tooLarge(limit, kind_)));
    // The size may change while reading (or be unknown, as in /proc): read to the end, but
    // never more than one byte past the limit.
    std::string bytes(static_cast<std::size_t>(size_), '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() > limit) return Out::failure(problem(tooLarge(limit, kind_)));
            const std::uint64_t grown = std::max<std::uint64_t>(4096, bytes.size() * 2);
            bytes.resize(static_cast<std::size_t>(std::min(limit + 1, grown)));
        }
        const ssize_t n = ::read(fd_, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Out::failure(problem(cannotRead(errno)));
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > limit) return Out::failure(problem(tooLarge(limit, kind_)));
    bytes.resize(used);
    return Out(std::move(bytes));
}

Result<std::string> readFile(const std::filesystem::path& file, FileKind kind,
                             std::optional<std::string> label) {
    auto opened = ReadOnlyFile::open(file, kind, std::move(label));
    if (!opened) return Result<std::string>::failure(opened.error());
    return opened.value().readAll();
}

} // namespace hh
