#include "platform/prefs/DamagedFile.hpp"

#include "platform/prefs/PrivateFiles.hpp"

#include <array>
#include <ctime>
#include <string_view>
#include <system_error>

namespace hh {

namespace {

// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::string timeStamp(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text, n);
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool isTaken(const std::filesystem::path& name) {
    std::error_code ec;
    // A name whose state cannot be read counts as taken: never risk replacing a file.
    const auto status = std::filesystem::symlink_status(name, ec);
    return ec ? ec != std::errc::no_such_file_or_directory : std::filesystem::exists(status);
}

bool isFreeWithCompanions(const std::filesystem::path& name) {
    if (isTaken(name)) return false;
    for (std::string_view companion : kCompanions) {
        if (isTaken(withSuffix(name, companion))) return false;
    }
    return true;
}

// A file that stays readable by others is worth a warning, but not worth undoing the move.
void restrictMoved(const std::filesystem::path& file, MovedAside& result) {
    if (Status restricted = restrictToOwner(file); !restricted && result.warning.empty()) {
        result.warning = restricted.error();
    }
}

} // namespace

std::vector<std::filesystem::path> withCompanions(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> files{file};
    for (std::string_view companion : kCompanions)
        files.push_back(withSuffix(file, companion));
    return files;
}

Result<MovedAside> moveDamagedFileAside(const std::filesystem::path& file,
                                        std::chrono::system_clock::time_point when) {
    const std::filesystem::path base = withSuffix(file, ".damaged-" + timeStamp(when));
    std::filesystem::path target = base;
    for (int counter = 2; !isFreeWithCompanions(target); ++counter) {
        target = withSuffix(base, "-" + std::to_string(counter));
    }

    using Out = Result<MovedAside>;
    MovedAside result;
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) return Out::failure("cannot rename " + file.string() + ": " + ec.message());
    result.movedTo = target;
    // Permissions travel with a renamed file; a copy made by an older version may be wider.
    restrictMoved(target, result);
    // A journal left beside the new, empty file would be replayed into it, so failing to
    // move one is a failure of the whole move.
    for (std::string_view companion : kCompanions) {
        const std::filesystem::path from = withSuffix(file, companion);
        if (!isTaken(from)) continue;
        std::filesystem::rename(from, withSuffix(target, companion), ec);
        if (ec) return Out::failure("cannot rename " + from.string() + ": " + ec.message());
        restrictMoved(withSuffix(target, companion), result);
    }
    return result;
}

} // namespace hh
