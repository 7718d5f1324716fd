#include "platform/app/PrefsCommand.hpp"

#include "platform/prefs/DataFolder.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace hh {
namespace {

using test::LogCapture;
using test::TempFolder;

// A data folder with some progress in it; `{dir}` in arguments stands for the folder.
class PrefsCommand : public ::testing::Test {
protected:
    PrefsCommand() {
        PreferenceStore store = PreferenceStore::openFile(file());
        store.writeInt("Coins", 1400);
        store.writeFloat("ViewDistance", 430.0f);
        store.writeFloat("Ratio", 0.1f);
        store.writeString("Truck", "Big Hauler");
    }

    std::filesystem::path file() const { return folder_.path() / kPreferenceFileName; }

    struct Run {
        int code;
        std::string out;
        std::string err;
    };
    Run run(std::vector<std::string> args) {
        for (std::string& arg : args) {
            if (auto at = arg.find("{dir}"); at != std::string::npos) {
                arg.replace(at, 5, folder_.path().string());
            }
        }
        std::ostringstream out, err;
        const int code = runPrefsCommand(args, out, err);
        return {code, out.str(), err.str()};
    }
    std::string list() { return run({"list", "--data-dir", "{dir}"}).out; }

    LogCapture log_;
    TempFolder folder_;
};

const std::string kSeeded = "Coins int 1400\n"
                            "Ratio float 0.1\n"
                            "Truck string Big Hauler\n"
                            "ViewDistance float 430\n";

TEST_F(PrefsCommand, ListAndGetPrintValuesInTheirShortestForm) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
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
    const Case cases[] = {
        {"int", "-2147483648", "int -2147483648"},
        {"int", "2147483647", "int 2147483647"},
        {"float", "430", "float 430"},
        {"float", "0.1", "float 0.1"},
        {"float", "-1.5e-3", "float -0.0015"},
        {"float", "16777217", "float 16777216"}, // nearest float
        {"string", "two words", "string two words"},
        {"string", "-5", "string -5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " " + c.value);
        const Run r = run({"set", "New", c.kind, c.value, "--data-dir", "{dir}"});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(list().find("New " + c.listed + "\n"), std::string::npos) << list();
    }
}

TEST_F(PrefsCommand, RefusedValuesNameTheProblemAndWriteNothing) {
    struct Case {
        std::string kind, value, problem;
    };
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
        const Run r = run({"set", "Coins", c.kind, c.value, "--data-dir", "{dir}"});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("'" + c.value + "'"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
    }
    EXPECT_EQ(list(), kSeeded);
}

TEST_F(PrefsCommand, WrongArgumentsGiveUsageAndExitCode2) {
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

TEST_F(PrefsCommand, EraseRemovesEverything) {
    EXPECT_EQ(run({"erase", "--data-dir", "{dir}"}).code, 0);
    EXPECT_EQ(list(), "");
    EXPECT_FALSE(PreferenceStore::openFile(file()).has("Coins"));
}

} // namespace
} // namespace hh
