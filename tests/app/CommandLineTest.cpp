// The hillhaul program from outside: exit codes, messages and headless runs.
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace hh::test {
namespace {

const std::string kData = HILLHAUL_TEST_DATA_DIR;

struct Outcome {
    int code;
    std::string output; ///< standard output and error together
};

/// Runs the program with a shell-free argument list written as one trusted string.
Outcome hillhaul(const std::string& args, const std::string& dataDir) {
    std::string command = "HILLHAUL_DATA_DIR='" + dataDir + "' '" + std::string(HILLHAUL_BINARY) +
                          "' " + args + " 2>&1";
    Outcome r{-1, {}};
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p))
        r.output.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct CliCase {
    const char* args;
    int code;
    const char* says;
};

void PrintTo(const CliCase& c, std::ostream* os) {
    *os << "hillhaul " << c.args;
}

class CommandLine : public ::testing::TestWithParam<CliCase> {};

TEST_P(CommandLine, ExitsWithItsCodeAndSaysWhy) {
    TempFolder data;
    Outcome r = hillhaul(GetParam().args, data.path().string());
    EXPECT_EQ(r.code, GetParam().code) << r.output;
    EXPECT_NE(r.output.find(GetParam().says), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CliCase{"", 0, "running the start scene 'MainMenu' headless for 60 frames"},
        CliCase{"--headless --scene MainMenu --frames 5", 0, ""},
        CliCase{"--bogus", 2, "unknown argument '--bogus'"},
        CliCase{"--headless", 2, "--headless needs --scene"},
        CliCase{"--headless --scene MainMenu --frames -4", 2, "--frames takes a whole number"},
        CliCase{"--headless --scene MainMenu --frame-time 0", 2, "--frame-time takes seconds"},
        CliCase{"--headless --scene MainMenu --keys 30:Hyper", 2, "unknown key name"},
        CliCase{"--scene MainMenu", 2, "these options go with --headless"},
        CliCase{"prefs frobnicate", 2, "usage"},
        CliCase{"--headless --scene Nowhere", 3, "No scene named 'Nowhere'"},
        CliCase{"--headless --scene ../scenes/MainMenu", 3, "No scene named"},
        CliCase{"--headless --scene-file " HILLHAUL_TEST_DATA_DIR "/broken/syntax.json", 3,
                "syntax.json: syntax error at line 3"},
        CliCase{"--headless --scene-file " HILLHAUL_TEST_DATA_DIR "/broken/unknown-field.json", 3,
                "unknown field 'startingScor'"},
        CliCase{"--headless --scene-file " HILLHAUL_TEST_DATA_DIR "/broken/missing-ref.json", 3,
                "unknown component type 'Linked'"},
        CliCase{"--headless --scene-file /dev/zero", 3, "/dev/zero: is not a regular file"}));

TEST(CommandLineRun, KeyScriptDrivesTheDeveloperKeysAndTheStoreKeepsIt) {
    TempFolder data;
    std::string dir = data.path().string();
    Outcome r = hillhaul("--headless --scene MainMenu --frames 40 --keys '10:E 20:E'", dir);
    ASSERT_EQ(r.code, 0) << r.output;
    Outcome list = hillhaul("prefs list", dir);
    EXPECT_NE(list.output.find("Coins int 29400\n"), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("ViewDistance float 430\n"), std::string::npos) << list.output;

    r = hillhaul("--headless --scene MainMenu --frames 10 --keys 5:H", dir);
    EXPECT_NE(r.output.find("deleted every saved key"), std::string::npos) << r.output;
    EXPECT_EQ(hillhaul("prefs list", dir).output, "");
}

} // namespace
} // namespace hh::test
