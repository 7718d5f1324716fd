// Every test program runs in a home of its own: before the first test, HOME, the XDG
// folders and TMPDIR point into a fresh temporary folder, removed after the last. So no test,
// nor a library under it (the sound server's client keeps a cookie in the home), nor a game
// program a test runs, reaches the player's home or the game's real data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace hh::test {
namespace {

class PrivateHome : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::filesystem::path root_;
};

void PrivateHome::SetUp() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hillhaul-home-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    // The temporary folder is open to all as /tmp is (a test may run a step as another
    // user), the home and the others are the owner's only.
    namespace fs = std::filesystem;
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    const struct {
        const char* variable;
        const char* folder;
        fs::perms perms;
    } folders[] = {
        {"HOME", "home", fs::perms::owner_all},
        {"XDG_DATA_HOME", "home/.local/share", fs::perms::owner_all},
        {"XDG_CONFIG_HOME", "home/.config", fs::perms::owner_all},
        {"XDG_CACHE_HOME", "home/.cache", fs::perms::owner_all},
        {"XDG_RUNTIME_DIR", "run", fs::perms::owner_all},
        {"TMPDIR", "tmp", fs::perms::all | fs::perms::sticky_bit},
    };
    for (const auto& f : folders) {
        const fs::path path = root_ / f.folder;
        fs::create_directories(path);
        fs::permissions(path, f.perms);
        setenv(f.variable, path.c_str(), 1);
    }
    // A data folder named by the developer's own environment would be the real one.
    unsetenv("HILLHAUL_DATA_DIR");
}

void PrivateHome::TearDown() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

[[maybe_unused]] ::testing::Environment* const kPrivateHome =
    ::testing::AddGlobalTestEnvironment(new PrivateHome);

} // namespace

} // namespace hh::test
