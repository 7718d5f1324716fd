// soundgen FOLDER: synthesises every sound of the game into FOLDER (assets/sounds/), the
// same bytes on every run. scripts/generate-sounds builds and runs it.
#include "SoundWriter.hpp"
#include "Sounds.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    // A wrong call exits with 2, a failure while working with 1, so a script can tell them apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    // With an error code given, a file system failure is reported below instead of thrown; a
    // folder that already exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    long long total = 0;
    // The whole list is synthesised before the first file is written.
    for (const soundgen::Sound& sound : soundgen::allSounds()) {
        std::string error;
        long long bytes = soundgen::writeSound(sound, folder, error);
        // The first failure ends the run, leaving the files written before it in the folder.
        if (bytes < 0) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return 1;
        }
        total += bytes;
        std::printf("%-20s %6.3f s %6d Hz %8lld bytes%s\n", sound.fileName().c_str(),
                    sound.seconds(), sound.sampleRate, bytes, sound.loops ? "  loop" : "");
    }
    std::printf("%-20s %27lld bytes\n", "total", total);
    return 0;
}
