/*
 * Runs the prefs command inside the test process against a real preference file in a temporary
 * folder, checking the exit code, standard output and standard error. The fixture seeds four
 * entries, and run() fills in the folder and captures both streams. list() turns the state of the
 * store into text, so comparing it with kSeeded proves that refused commands changed nothing. The
 * round-trip test feeds a listing through parseListingLine into an in-memory store, which ties the
 * printed form to its parser. Exit code 1 stands for a well-formed command that failed, 2 for
 * wrong arguments or values.
 */
#include "platform/headless/PrefsCommand.hpp"

#include "platform/headless/PrefsListing.hpp"
#include "platform/prefs/DataFolder.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "support/ChildProcess.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace hh {
namespace {

using test::LogCapture;
using test::TempFolder;

// A data folder with some progress in it; `{dir}` in arguments stands for the folder.
class PrefsCommand : public ::testing::Test {
protected:
    // The store is a local, gone before a test body runs, so each command opens the file for
    // itself. The keys are written out of order, while kSeeded expects them sorted. ASSERT macros
    // cannot be used in a constructor, hence EXPECT.
    PrefsCommand() {
        PreferenceStore store = PreferenceStore::openFile(file());
        EXPECT_TRUE(store.writeInt("Coins", 1400));
        EXPECT_TRUE(store.writeFloat("ViewDistance", 430.0f));
        EXPECT_TRUE(store.writeFloat("Ratio", 0.1f));
        EXPECT_TRUE(store.writeString("Truck", "Big Hauler"));
    }

    std::filesystem::path file() const { return folder_.path() / kPreferenceFileName; }

    struct Run {
        int code;
        std::string out;
        std::string err;
    };
    // Takes the arguments by value because the placeholder is replaced in place; callers can pass
    // their case tables unchanged.
    Run run(std::vector<std::string> args) {
        for (std::string& arg : args) {
            // Searches inside the argument, so "--data-dir={dir}" works as well as a bare "{dir}".
            // Only the first occurrence is replaced; 5 is the length of the placeholder.
            if (auto at = arg.find("{dir}"); at != std::string::npos) {
                arg.replace(at, 5, folder_.path().string());
            }
        }
        std::ostringstream out, err;
        const int code = exitStatus(runPrefsCommand(args, out, err));
        return {code, out.str(), err.str()};
    }
    // Keeps only the output and drops the exit code; use run() where the code matters.
    std::string list() { return run({"list", "--data-dir", "{dir}"}).out; }

    // Members are built in this order and destroyed in reverse, so the log is captured while the
    // folder is made and removed. Both exist before the constructor body writes the store.
    LogCapture log_;
    TempFolder folder_;
};

// One entry a line, sorted by key, with tabs between key, kind and value. The kind column is what
// tells the float 430 from an int.
const std::string kSeeded = "Coins\tint\t1400\n"
                            "Ratio\tfloat\t0.1\n"
                            "Truck\tstring\tBig Hauler\n"
                            "ViewDistance\tfloat\t430\n";

TEST_F(PrefsCommand, ListAndGetPrintValuesInTheirShortestForm) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // The first three cases differ only in where and how the folder is given and must print the
    // same. 0.1f really holds about 0.100000001; 0.1 is the shortest text that reads back as that
    // float.
    const Case cases[] = {
        {{"list", "--data-dir", "{dir}"}, kSeeded},
        {{"--data-dir", "{dir}", "list"}, kSeeded},
        {{"list", "--data-dir={dir}"}, kSeeded},
        {{"get", "Coins", "--data-dir", "{dir}"}, "1400\n"},
        {{"get", "--data-dir", "{dir}", "ViewDistance"}, "430\n"},
        {{"get", "Ratio", "--data-dir", "{dir}"}, "0.1\n"},
        {{"get", "Truck", "--data-dir", "{dir}"}, "Big Hauler\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Run r = run(c.args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(PrefsCommand, SetStoresTheValueWithItsKind) {
    struct Case {
        std::string kind, value, listed;
    };
    // The ints are the two ends of the 32-bit range. 16777217 is 2^24 + 1, the first whole number
    // a float cannot hold. Values such as -5 must be taken as operands although they start with a
    // dash.
    const Case cases[] = {
        {"int", "-2147483648", "int\t-2147483648"},
        {"int", "2147483647", "int\t2147483647"},
        {"float", "430", "float\t430"},
        {"float", "0.1", "float\t0.1"},
        {"float", "-1.5e-3", "float\t-0.0015"},
        {"float", "16777217", "float\t16777216"}, // nearest float
        {"string", "two words", "string\ttwo words"},
        {"string", "-5", "string\t-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " " + c.value);
        const Run r = run({"set", "New", c.kind, c.value, "--data-dir", "{dir}"});
        EXPECT_EQ(r.code, 0) << r.err;
        // The closing newline makes the match cover the whole value: without it, 430 would also be
        // found in 4300. Every case writes the same key, so the kind changes from int to float to
        // string along the way.
        EXPECT_NE(list().find("New\t" + c.listed + "\n"), std::string::npos) << list();
    }
}

TEST_F(PrefsCommand, RefusedValuesNameTheProblemAndWriteNothing) {
    struct Case {
        std::string kind, value, problem;
    };
    // The out-of-range ints lie one past each end, and 1e39 is above the largest float, about
    // 3.4e38. Leading blanks and trailing letters are refused, not skipped. nan and inf get a
    // message of their own.
    const Case cases[] = {
        {"int", "2147483648", "range"},    {"int", "-2147483649", "range"},
        {"int", "12abc", "whole number"},  {"int", "1.5", "whole number"},
        {"int", " 1", "whole number"},     {"int", "", "whole number"},
        {"float", "1.5x", "not a number"}, {"float", "abc", "not a number"},
        {"float", "", "not a number"},     {"float", "1e39", "range"},
        {"float", "nan", "finite"},        {"float", "inf", "finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " '" + c.value + "'");
        // Aims at a key that exists, so a value written by mistake would show as a changed Coins
        // line in the final comparison.
        const Run r = run({"set", "Coins", c.kind, c.value, "--data-dir", "{dir}"});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("'" + c.value + "'"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
    }
    EXPECT_EQ(list(), kSeeded);
}

TEST_F(PrefsCommand, WrongArgumentsGiveUsageAndExitCode2) {
    // Covers missing and surplus operands, an unknown verb and kind, and an option with no value
    // or an empty one. A repeated --data-dir is refused even when both name the same folder.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--data-dir", "{dir}"},
        {"frobnicate", "--data-dir", "{dir}"},
        {"list", "extra", "--data-dir", "{dir}"},
        {"get", "--data-dir", "{dir}"},
        {"get", "a", "b", "--data-dir", "{dir}"},
        {"set", "Coins", "int", "--data-dir", "{dir}"},
        {"set", "Coins", "double", "1", "--data-dir", "{dir}"},
        {"erase", "now", "--data-dir", "{dir}"},
        {"list", "--data-dir"},
        {"list", "--data-dir="},
        {"list", "--data-dir", "{dir}", "--data-dir", "{dir}"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Run r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: hillhaul prefs"), std::string::npos) << r.err;
    }
    EXPECT_EQ(list(), kSeeded);
}

TEST_F(PrefsCommand, GetOfAMissingKeyFailsWithAMessage) {
    const Run r = run({"get", "Nothing", "--data-dir", "{dir}"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("'Nothing'"), std::string::npos) << r.err;
}

TEST_F(PrefsCommand, HelpPrintsTheUsageOnStandardOutput) {
    // A help flag wins over what else is wrong: "set" without its operands would otherwise be a
    // usage error with code 2.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"help"}, {"list", "--help"}, {"set", "--data-dir={dir}", "-h"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Run r = run(args);
        EXPECT_EQ(r.code, 0);
        // rfind with position 0 can match only at the very start, so the usage text must come
        // first, with no message before it.
        EXPECT_EQ(r.out.rfind("usage: hillhaul prefs", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(PrefsCommand, ListingReadsBackAsTheSameStore) {
    // The length is given because a bare literal would end at the first NUL. 9 also counts the
    // literal's closing NUL, so the value has one zero byte inside and one at its end.
    const std::string nul("nul\0byte", 9);
    {
        // The enclosing block ends this store's life before the command opens the same file.
        PreferenceStore store = PreferenceStore::openFile(file());
        ASSERT_TRUE(store.writeString("two words", "a\tb\nc\r\\d"));
        ASSERT_TRUE(store.writeString("new\nline\tkey", nul));
        ASSERT_TRUE(store.writeString("", "\x01\x7f\x1b[31m \xc3\xbc"));
        ASSERT_TRUE(store.writeString("Empty", ""));
        // A real backslash followed by n must not come back as a newline, and a backslash at the
        // end must not swallow what follows it.
        ASSERT_TRUE(store.writeString("back\\slash\\n", "trailing\\"));
        // Written as a subtraction because 2147483648 does not fit an int, so the minimum has no
        // plain int literal.
        ASSERT_TRUE(store.writeInt("-5", -2147483647 - 1));
        ASSERT_TRUE(store.writeFloat("Tiny", 1e-45f));
        ASSERT_TRUE(store.writeFloat("Negative zero", -0.0f));
        ASSERT_TRUE(store.writeFloat("Infinite", -std::numeric_limits<float>::infinity()));
    }
    const Run r = run({"list", "--data-dir", "{dir}"});
    ASSERT_EQ(r.code, 0) << r.err;

    PreferenceStore readBack = PreferenceStore::inMemory();
    std::istringstream lines(r.out);
    // getline splits at every newline, so one left unescaped in a key or value would cut its entry
    // in two.
    for (std::string line; std::getline(lines, line);) {
        auto entry = parseListingLine(line);
        ASSERT_TRUE(entry.ok()) << entry.error() << " in: " << line;
        const PreferenceStore::Entry& e = entry.value();
        switch (e.kind) {
        case PreferenceStore::Kind::Int:
            ASSERT_TRUE(readBack.writeInt(e.key, e.i));
            break;
        case PreferenceStore::Kind::Float:
            ASSERT_TRUE(readBack.writeFloat(e.key, e.f));
            break;
        case PreferenceStore::Kind::String:
            ASSERT_TRUE(readBack.writeString(e.key, e.s));
            break;
        }
    }
    const auto expected = PreferenceStore::openFile(file()).entries();
    const auto found = readBack.entries();
    ASSERT_EQ(found.size(), expected.size()) << r.out;
    // Both lists are expected in the same order, so index i pairs the same key; the size check
    // above keeps the loop within both.
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(found[i].key, expected[i].key);
        EXPECT_EQ(found[i].kind, expected[i].kind);
        EXPECT_EQ(found[i].i, expected[i].i);
        // Compares bits because -0.0f == 0.0f is true, and a lost sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(found[i].f),
                  std::bit_cast<std::uint32_t>(expected[i].f));
        EXPECT_EQ(found[i].s, expected[i].s);
    }
    // Pins the escaped text itself: the round trip alone would pass with any escapes the writer
    // and the parser agree on.
    EXPECT_NE(r.out.find("two words\tstring\ta\\tb\\nc\\r\\\\d\n"), std::string::npos) << r.out;
}

TEST(PrefsListing, MalformedLinesAreRefused) {
    for (const char* line :
         {"", "Coins", "Coins\tint", "Coins\tint\t1\textra", "Coins\tdouble\t1", "Coins\tint\t1x",
          "Coins\tint\t", "Coins\tfloat\tone", "Co\\qins\tint\t1", "Coins\\\tint\t1",
          "Name\tstring\t\\x4", "Name\tstring\t\\xzz"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(parseListingLine(line).ok());
    }
}

// A store the command can read but not change, a read-only file or folder: listing and
// reading work, writes fail with exit code 1 and say why. Root may write anything, so the
// command runs in a child process as an unprivileged user when the tests run as root.
TEST_F(PrefsCommand, AStoreThatCannotBeWrittenIsReadAndRefusesWrites) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out;
    };
    const Case cases[] = {
        {{"list", "--data-dir", "{dir}"}, 0, kSeeded},
        {{"get", "Coins", "--data-dir", "{dir}"}, 0, "1400\n"},
        {{"set", "Coins", "int", "5", "--data-dir", "{dir}"}, 1, ""},
        {{"erase", "--data-dir={dir}"}, 1, ""},
    };
    ::chmod(folder_.path().c_str(), 0777);
    // The first pass has a read-only file in a writable folder, the second a writable file in a
    // read-only folder; writes must fail in both.
    for (const bool folderReadOnly : {false, true}) {
        ::chmod(file().c_str(), folderReadOnly ? 0666 : 0444);
        ::chmod(folder_.path().c_str(), folderReadOnly ? 0555 : 0777);
        for (const Case& c : cases) {
            SCOPED_TRACE((folderReadOnly ? "read-only folder: " : "read-only file: ") +
                         testing::PrintToString(c.args));
            // Expectations failing in a child would not reach this process, so the result travels
            // as an exit code: 99 for root not dropped, 20 for wrong output, 21 for a missing
            // reason. A set that wrongly succeeds gives 10 + 0 = 10. The parent keeps its rights
            // for the next chmod.
            const int code = test::inChild([&] {
                if (!test::dropRoot()) return 99;
                const Run r = run(c.args);
                if (r.code != c.code) return 10 + r.code;
                if (r.out != c.out) return 20;
                const std::string says = folderReadOnly ? "the data folder is read-only"
                                                        : "the progress file is read-only";
                if (c.code == 1 && r.err.find(says) == std::string::npos) return 21;
                return 0;
            });
            EXPECT_EQ(code, 0) << "10 + the exit code, when not the one expected";
        }
    }
    ::chmod(folder_.path().c_str(), 0777);
    ::chmod(file().c_str(), 0600);
    EXPECT_EQ(list(), kSeeded);
}

TEST_F(PrefsCommand, EraseRemovesEverything) {
    EXPECT_EQ(run({"erase", "--data-dir", "{dir}"}).code, 0);
    EXPECT_EQ(list(), "");
    // Asks the file directly as well, since list() shows only what the command printed.
    EXPECT_FALSE(PreferenceStore::openFile(file()).has("Coins"));
}

} // namespace
} // namespace hh
