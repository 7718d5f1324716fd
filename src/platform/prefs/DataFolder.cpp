#include "platform/prefs/DataFolder.hpp"

#include <cstdlib>

namespace hh {

namespace {

constexpr std::string_view kGameFolder = "hillhaul";

// Unset and empty variables are the same thing to the user.
std::optional<std::filesystem::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

} // namespace

std::filesystem::path dataFolder(std::optional<std::filesystem::path> fromCommandLine) {
    if (fromCommandLine && !fromCommandLine->empty()) return *fromCommandLine;
    if (auto folder = environmentPath("HILLHAUL_DATA_DIR")) return *folder;
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    if (auto home = environmentPath("XDG_DATA_HOME"); home && home->is_absolute()) {
        return *home / kGameFolder;
    }
    if (auto home = environmentPath("HOME")) return *home / ".local" / "share" / kGameFolder;
    return std::filesystem::path(kGameFolder);
}

} // namespace hh
