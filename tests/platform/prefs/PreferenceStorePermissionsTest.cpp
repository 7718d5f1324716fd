// Who may read the saved progress: the player only, whatever the umask.
#include "platform/prefs/PreferenceStore.hpp"

#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

namespace hh {
namespace {

using test::LogCapture;
using test::TempFolder;
namespace fs = std::filesystem;

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Sets the process umask for one case and puts the old one back.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old_;
};

TEST(PreferenceStorePermissions, NewFoldersAndFilesAreTheOwnersOnly) {
    for (const mode_t mask : {0000, 0022, 0077, 0277}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        TempFolder folder;
        ::chmod(folder.path().c_str(), 0755); // chosen by the player: it keeps its mode
        const fs::path file = folder.path() / "a" / "b" / "progress.db";
        Umask umask(mask);
        LogCapture log;
        PreferenceStore store = PreferenceStore::openFile(file);
        ASSERT_TRUE(store.writeInt("Coins", 1400)); // the store is open: -wal and -shm exist

        EXPECT_EQ(modeOf(folder.path()), 0755u);
        EXPECT_EQ(modeOf(folder.path() / "a"), 0700u);
        EXPECT_EQ(modeOf(folder.path() / "a" / "b"), 0700u);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            SCOPED_TRACE(suffix);
            EXPECT_EQ(modeOf(file.string() + suffix), 0600u);
        }
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(PreferenceStorePermissions, ASoundStoreLeftReadableByOthersIsRestricted) {
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    ASSERT_TRUE(PreferenceStore::openFile(file).writeInt("Coins", 1400));
    ::chmod(file.c_str(), 0644);

    LogCapture log;
    EXPECT_EQ(PreferenceStore::openFile(file).readInt("Coins"), 1400);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferenceStorePermissions, ADamagedFileLeftReadableByOthersGoesAsideRestricted) {
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    {
        Umask umask(0022);
        std::ofstream(file) << "not a database, and readable by all";
        std::ofstream(file.string() + "-wal") << "its log";
    }
    ::chmod(file.c_str(), 0644);
    ::chmod((file.string() + "-wal").c_str(), 0666);

    LogCapture log;
    PreferenceStore store = PreferenceStore::openFile(file);

    // The damaged file and its companion went aside; neither may be wider than 0600.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") == std::string::npos) continue;
        ++aside;
        EXPECT_EQ(modeOf(entry.path()) & 0177, 0u) << name;
    }
    EXPECT_GE(aside, 2); // the file, its log, and the index SQLite may have made
    EXPECT_EQ(modeOf(file), 0600u);
}

} // namespace
} // namespace hh
