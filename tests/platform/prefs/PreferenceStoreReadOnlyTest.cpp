// A store that can be read but not written (a read-only folder or file, a full disk) is
// read: the game plays with what it holds, is told once that nothing will be saved, and the
// file is left exactly as it was. Each case runs in a child process, as an unprivileged
// user when the tests run as root (root may write anything).
#include "platform/prefs/PreferenceStore.hpp"

#include "support/ChildProcess.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace hh::test {
namespace {

namespace fs = std::filesystem;

// A session killed with its last change still in SQLite's log beside the file.
void leaveChangeInLog(const fs::path& file, int coins) {
    const int code = inChild([&] {
        PreferenceStore store = PreferenceStore::openFile(file);
        if (!store.writeInt("Coins", coins)) return 1;
        ::kill(::getpid(), SIGKILL); // no clean close: the log is not folded into the file
        return 2;
    });
    ASSERT_EQ(code, -1) << "the child was to be killed";
}

TEST(PreferenceStoreReadOnly, WhatTheFileHoldsIsPlayedAndNothingIsWritten) {
    enum class Way { Folder, File, FolderWithLog, FullDisk };
    struct Case {
        const char* what;
        Way way;
        int coins;       ///< what the store reads
        const char* why; ///< what it says
    };
    const Case cases[] = {
        {"a read-only folder", Way::Folder, 15400, "the data folder is read-only"},
        {"a read-only file", Way::File, 15400, "the progress file is read-only"},
        {"a read-only folder with the last change in the log", Way::FolderWithLog, 16000,
         "the data folder is read-only"},
        {"a disk that takes no more bytes", Way::FullDisk, 15400, "Progress cannot be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ::chmod(folder.path().c_str(), 0711); // the unprivileged user passes through
        const fs::path data = folder.path() / "data";
        const fs::path file = data / "progress.db";
        {
            PreferenceStore seed = PreferenceStore::openFile(file);
            ASSERT_TRUE(seed.writeInt("Coins", 15400));
            ASSERT_TRUE(seed.writeInt("Truck0", 3));
        }
        if (c.way == Way::FolderWithLog) leaveChangeInLog(file, 16000);
        giveToUnprivileged(data);
        // With its log beside it a file could still be written in a read-only folder; here
        // the files are read-only too.
        if (c.way == Way::File || c.way == Way::FolderWithLog)
            for (const char* suffix : {"", "-wal", "-shm"})
                ::chmod((file.string() + suffix).c_str(), 0400);
        if (c.way == Way::Folder || c.way == Way::FolderWithLog) ::chmod(data.c_str(), 0500);

        const int code = inChild([&] {
            if (!dropRoot()) return 99;
            if (c.way == Way::FullDisk) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit none{0, 0};
                if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 98;
            }
            LogCapture log;
            PreferenceStore store = PreferenceStore::openFile(file);
            if (store.readInt("Coins") != c.coins || store.readInt("Truck0") != 3) return 1;
            if (store.canSave() || store.file() != file) return 2;
            if (log.count("can be read but not written") != 1) return 3;
            const std::optional<std::string> notice = store.takeNotice();
            if (!notice || notice->find("Progress cannot be saved this session") != 0) return 4;
            if (notice->find(c.why) == std::string::npos) return 5;
            if (store.takeNotice()) return 6; // said once
            // Writes and changes stand in memory, fail with why, and are not logged again.
            const Status written = store.writeInt("Coins", 1);
            if (written || written.error().find("can be read but not written") == std::string::npos)
                return 7;
            const Status changed = store.update([](PreferenceEdit& e) { e.writeInt("New", 5); });
            if (changed || store.readInt("New") != 5 || store.readInt("Coins") != 1) return 8;
            if (store.eraseAll()) return 9;
            return log.lines().size() == 1 ? 0 : 10;
        });
        EXPECT_EQ(code, 0) << "the number of the check that failed";

        ::chmod(data.c_str(), 0700);
        for (const char* suffix : {"", "-wal", "-shm"})
            ::chmod((file.string() + suffix).c_str(), 0600);
        PreferenceStore after = PreferenceStore::openFile(file);
        EXPECT_EQ(after.readInt("Coins"), c.coins);
        EXPECT_FALSE(after.has("New"));
    }
}

} // namespace
} // namespace hh::test
