/*
 * Turns asset names into files under the assets folder and reads them with a size cap. readAsset
 * runs the whole path: resolveAsset checks the text of the path, staysInside checks where it
 * really leads, and readRegularFile loads the bytes. namedFile is a second way in, matching a name
 * against a folder's listing. Refusals come back as a Result message, or as false from
 * staysInside.
 */
#include "platform/scene/AssetFile.hpp"

#include "platform/scene/SceneContext.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace hh {

namespace fs = std::filesystem;

namespace {

/// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    // Takes ownership of fd; the negative value of a failed open is kept but not closed. Copying
    // is off because two owners would close the same number twice.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// A message without a subject, like the others of readRegularFile; readAsset puts the quoted path
// in front.
std::string tooLarge(std::size_t limit) {
    return "is larger than the limit of " + std::to_string(limit) + " bytes";
}

} // namespace

Result<std::string> readRegularFile(const fs::path& file, std::size_t limit) {
    using Out = Result<std::string>;
    std::error_code ec;
    // This follows symlinks, so a link to a regular file passes.
    fs::file_status status = fs::status(file, ec);
    if (ec || status.type() == fs::file_type::not_found) return Out::failure("cannot be read");
    if (status.type() != fs::file_type::regular) return Out::failure("is not a regular file");
    // Non-blocking, so that a file swapped for a FIFO since the check cannot hang the open;
    // the descriptor's own type is what counts.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return Out::failure("cannot be read");
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return Out::failure("cannot be read");
    if (!S_ISREG(info.st_mode)) return Out::failure("is not a regular file");
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > limit)
        return Out::failure(tooLarge(limit));
    // The size may change while reading (or be unknown, as in /proc): read to the end, but
    // never more than one byte past the limit.
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t used = 0;
    for (;;) {
        // A full buffer must grow before the next read, because a request for zero bytes returns 0
        // and would look like the end of the file. With a limit of 100 and a 10-byte file, the
        // buffer grows from 10 to 101, the next read returns 0, and the text is cut back to 10.
        if (used == text.size()) {
            if (text.size() > limit) return Out::failure(tooLarge(limit));
            text.resize(std::min(limit + 1, std::max<std::size_t>(4096, text.size() * 2)));
        }
        ssize_t n = ::read(fd.get(), text.data() + used, text.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Out::failure("cannot be read");
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > limit) return Out::failure(tooLarge(limit));
    text.resize(used);
    return text;
}

bool staysInside(const fs::path& assetsDir, const fs::path& file) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(assetsDir, ec);
    if (ec) return false;
    fs::path real = fs::weakly_canonical(file, ec);
    if (ec) return false;
    auto r = root.begin(), f = real.begin();
    // Compares whole path components rather than characters, so /data/assets2 does not count as
    // inside /data/assets. The folder itself does count as inside.
    for (; r != root.end(); ++r, ++f) {
        if (r->empty() && std::next(r) == root.end()) break; // a trailing separator
        if (f == real.end() || *r != *f) return false;
    }
    return true;
}

Result<fs::path> namedFile(const fs::path& assetsDir, const fs::path& folder,
                           std::string_view name) {
    std::string wanted = std::string(name) + ".json";
    std::error_code ec;
    if (!name.empty()) {
        // The name is compared with listed entries and not joined to the folder, so one containing
        // a slash matches nothing. A folder that cannot be opened gives an empty loop and ends in
        // the same failure.
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().filename().string() == wanted && entry.is_regular_file(ec) &&
                staysInside(assetsDir, entry.path()))
                return entry.path();
    }
    return Result<fs::path>::failure("no file " + wanted + " in " + folder.string());
}

fs::path absoluteNormal(const fs::path& path) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    return (ec ? path : full).lexically_normal();
}

Result<fs::path> resolveAsset(const fs::path& assetsDir, std::string_view relative) {
    using Out = Result<fs::path>;
    std::string text(relative);
    fs::path path(text);
    bool lexical = !path.is_absolute() && !path.has_root_name() &&
                   text.find('\\') == std::string::npos && text.find('\0') == std::string::npos;
    for (const auto& part : path)
        if (part == "..") lexical = false;
    // The text check runs first because joining an absolute path would replace assetsDir. It
    // refuses every ".." step, even in a/../b, which would stay inside.
    if (!lexical || !staysInside(assetsDir, assetsDir / path))
        return Out::failure("asset path '" + text + "' leaves the assets folder");
    return assetsDir / path;
}

Result<std::string> readAsset(const SceneContext& context, const AssetPath& asset,
                              std::size_t limit) {
    using Out = Result<std::string>;
    auto file = resolveAsset(context.assetsDir(), asset.path);
    if (!file) return Out::failure(file.error());
    auto text = readRegularFile(file.value(), limit);
    if (!text) return Out::failure("'" + asset.path + "' " + text.error());
    return text;
}

} // namespace hh
