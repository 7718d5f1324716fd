// hillhaul: the game, its headless runs and its saved-progress tool, in one program.
#include "app/Run.hpp"
#include "app/registerAllComponents.hpp"
#include "app/runGame.hpp"
#include "platform/core/Log.hpp"
#include "platform/headless/ExitCode.hpp"
#include "platform/headless/PrefsCommand.hpp"
#include "platform/headless/RunOptions.hpp"
#include "platform/headless/StopSignals.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

/// The assets folder: HILLHAUL_ASSETS when set, else the one the build was made from.
std::filesystem::path assetsFolder() {
    if (const char* env = std::getenv("HILLHAUL_ASSETS"); env && *env) return env;
    return HILLHAUL_ASSETS_DIR;
}

/// How the program ends once standard output is flushed: a listing or a report that did not
/// reach its file whole (a full disk) is a write that was not saved.
hh::ExitCode withOutputFlushed(hh::ExitCode ended) {
    errno = 0;
    std::cout.flush();
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout);
    const int error = errno; // the reason, when the last of it failed here
    if (!failed) return ended;
    std::cerr << "hillhaul: standard output could not be written whole"
              << (error ? std::string(": ") + std::strerror(error) : "") << "\n";
    return ended == hh::ExitCode::Done ? hh::ExitCode::NotSaved : ended;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "prefs") {
        // The listing owns standard output; log lines (a damaged file set aside) go apart.
        hh::Log::instance().setSink([](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
        });
        return hh::exitStatus(withOutputFlushed(
            hh::runPrefsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr)));
    }
    auto options = hh::RunOptions::parse(args);
    if (!options) {
        std::cerr << "hillhaul: " << options.error() << "\n" << hh::kUsage;
        return hh::exitStatus(hh::ExitCode::WrongArguments);
    }
    if (options->help) {
        std::cout << hh::kUsage;
        return hh::exitStatus(withOutputFlushed(hh::ExitCode::Done));
    }
    // Before SDL starts: a stop signal ends every kind of run within a frame, as a closed
    // window does, and the run then exits 128 + the signal's number.
    const hh::StopSignals stopSignals;
    hh::ExitCode ended =
        options->headless
            ? hh::runHeadless(options.value(), hh::registerAllComponents(), assetsFolder())
            : hh::runGame(options.value(), hh::registerAllComponents(), assetsFolder());
    if (const int stop = hh::StopSignals::received(); stop && ended == hh::ExitCode::Done)
        ended = hh::StopSignals::exitCode(stop);
    return hh::exitStatus(withOutputFlushed(ended));
}
