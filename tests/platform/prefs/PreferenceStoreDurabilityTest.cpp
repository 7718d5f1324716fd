/*
 * Checks what a file store still holds after its process dies without closing it, and after one
 * write fails. The writing happens in a child process, because the kill or the lowered file size
 * limit would otherwise hit the test runner itself; the parent then opens the same file and looks.
 * The kill test gets its expected entries by running the same batch on an in-memory store.
 */
#include "platform/prefs/PreferenceStore.hpp"

#include "support/ChildProcess.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hh {
namespace {

using test::inChild;
using test::LogCapture;
using test::TempFolder;

constexpr int kBatch = 200;

std::string key(int i) {
    return "Key" + std::to_string(i);
}

// The batch holds every kind in turn.
void writeBatch(PreferenceStore& store) {
    for (int i = 0; i < kBatch; ++i) {
        switch (i % 3) {
        case 0:
            // Key0 gets -7 and Key3 gets 2993, so a negative int is covered too.
            EXPECT_TRUE(store.writeInt(key(i), i * 1000 - 7));
            break;
        case 1:
            EXPECT_TRUE(store.writeFloat(key(i), static_cast<float>(i) * 0.1f));
            break;
        default:
            EXPECT_TRUE(store.writeString(key(i), "value " + std::to_string(i)));
        }
    }
}

TEST(PreferenceStoreDurability, WritesSurviveAKillRightAfterTheyReturn) {
    TempFolder folder;
    const auto file = folder.path() / "progress.db";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // If a parent assertion fails before the kill, nobody else ends this child; the alarm
        // stops it after 20 seconds.
        alarm(20);
        close(ready[0]);
        PreferenceStore store = PreferenceStore::openFile(file);
        writeBatch(store);
        const char done = 1;
        (void)!write(ready[1], &done, 1);
        for (;;)
            pause(); // the store stays open: nothing gets a chance to close it cleanly
    }
    // With the parent's own write end closed, a child that dies early makes the read return 0
    // instead of blocking.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    kill(pid, SIGKILL);
    close(ready[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    LogCapture log;
    PreferenceStore reopened = PreferenceStore::openFile(file);
    PreferenceStore expected = PreferenceStore::inMemory();
    writeBatch(expected);
    const auto found = reopened.entries();
    const auto wanted = expected.entries();
    // Equal sizes make it valid to index both lists with one counter below.
    ASSERT_EQ(found.size(), wanted.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(wanted[i].key);
        EXPECT_EQ(found[i].key, wanted[i].key);
        EXPECT_EQ(found[i].kind, wanted[i].kind);
        EXPECT_EQ(found[i].i, wanted[i].i);
        EXPECT_EQ(found[i].f, wanted[i].f);
        EXPECT_EQ(found[i].s, wanted[i].s);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferenceStoreDurability, AFailedWriteIsLoggedAndLaterWritesStillSave) {
    TempFolder folder;
    const auto file = folder.path() / "progress.db";

    // A limit on file size stands in for a full disk; the child only reports what it saw.
    const int code = inChild([&] {
        LogCapture log;
        PreferenceStore store = PreferenceStore::openFile(file);
        if (!store.writeInt("Before", 1)) return 9;
        // The default action of SIGXFSZ would end the child; ignored, the oversized write fails
        // with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is 1 MiB and the value below 4 MiB, so the small writes fit and "Huge" cannot.
        const rlimit limit{1 << 20, 1 << 20};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        const std::string huge(4 << 20, 'x');
        const Status hugeWrite = store.writeString("Huge", huge);
        if (hugeWrite) return 15; // the failure is reported to the caller too
        if (log.lines().size() != 1) return 11;
        if (log.lines()[0].find("Huge") == std::string::npos) return 12;
        if (hugeWrite.error() != log.lines()[0]) return 16;
        if (store.readString("Huge") != huge) return 13; // the running game keeps the value
        if (!store.writeInt("After", 2)) return 17;
        // Still one line in the log means that writing "After" added no complaint. The value
        // returned is the number of the failed check, or 0.
        return log.lines().size() == 1 ? 0 : 14;
    });
    ASSERT_EQ(code, 0);

    PreferenceStore reopened = PreferenceStore::openFile(file);
    EXPECT_EQ(reopened.readInt("Before"), 1);
    EXPECT_EQ(reopened.readInt("After"), 2);
    EXPECT_FALSE(reopened.has("Huge"));
}

} // namespace
} // namespace hh
