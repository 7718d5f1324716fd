// `hillhaul --headless --autodrive` from outside: what it refuses and its closing line.
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace hh::test {
namespace {

struct ProgramRun {
    int code;
    std::string output; ///< standard output and error together
};

/// Runs the program with a shell-free argument list written as one trusted string.
ProgramRun hillhaul(const std::string& args, const std::string& dataDir) {
    std::string command = "HILLHAUL_DATA_DIR='" + dataDir + "' '" + std::string(HILLHAUL_BINARY) +
                          "' " + args + " 2>&1";
    ProgramRun r{-1, {}};
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p))
        r.output.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(AutodriveCommand, RefusesWhatDoesNotGoWithItAndEndsWithOneResultLine) {
    struct Case {
        const char* args;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"--headless --scene TestCourse --autodrive --keys 10:H", 2,
         "give --keys or --autodrive, not both"},
        {"--autodrive", 2, "these options go with --headless"},
        {"--headless --scene TestCourse --autodrive=yes", 2, "--autodrive takes no value"},
        // No level run in the main menu: the time it ran, and nothing else to say.
        {"--headless --scene MainMenu --autodrive --frames 30", 0,
         "result: unfinished time 0.50 coins 0 fuel 0\n"},
    };
    TempFolder data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ProgramRun r = hillhaul(c.args, data.path().string());
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

} // namespace
} // namespace hh::test
