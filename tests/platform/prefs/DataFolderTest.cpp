/*
 * Checks the order in which dataFolder() chooses a folder: the command line first, then three
 * environment variables in turn. Each row of a table runs with the process's own variables
 * replaced by an Environment object, which puts the old ones back before the next row starts. The
 * rows therefore do not depend on each other or on the machine's settings.
 */
#include "platform/prefs/DataFolder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace hh {
namespace {

constexpr std::array<const char*, 3> kVariables = {"HILLHAUL_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Sets the variables a case needs (nullptr: unset) and restores the old ones afterwards.
class Environment {
public:
    explicit Environment(const std::array<const char*, 3>& values) {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            // The text is copied before set() runs, because changing a variable can invalidate the
            // pointer getenv returned. A variable that was unset stays nullopt, which keeps it
            // apart from one that was set but empty.
            if (const char* old = std::getenv(kVariables[i])) saved_[i] = old;
            set(kVariables[i], values[i]);
        }
    }
    ~Environment() {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    // A copy would restore the variables a second time, at the wrong moment.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    static void set(const char* name, const char* value) {
        if (value) {
            // The 1 makes setenv replace a value that is already there.
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    std::array<std::optional<std::string>, 3> saved_;
};

TEST(DataFolder, FirstSetSourceWins) {
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> commandLine;
        std::array<const char*, 3> environment; // HILLHAUL_DATA_DIR, XDG_DATA_HOME, HOME
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"command line first", "/cli", {"/env", "/xdg", "/home/p"}, "/cli"},
        {"then our variable", std::nullopt, {"/env", "/xdg", "/home/p"}, "/env"},
        {"then XDG data home", std::nullopt, {nullptr, "/xdg", "/home/p"}, "/xdg/hillhaul"},
        {"then home", std::nullopt, {nullptr, nullptr, "/home/p"}, "/home/p/.local/share/hillhaul"},
        {"empty values count as unset",
         std::filesystem::path(),
         {"", "", "/home/p"},
         "/home/p/.local/share/hillhaul"},
        {"relative XDG data home is ignored",
         std::nullopt,
         {nullptr, "rel", "/home/p"},
         "/home/p/.local/share/hillhaul"},
        {"relative folders are taken as given", "saves", {nullptr, nullptr, "/home/p"}, "saves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Environment environment(c.environment);
        EXPECT_EQ(dataFolder(c.commandLine), c.expected);
    }
}

} // namespace
} // namespace hh
