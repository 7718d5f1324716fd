/*
 * Gets a sound's playing time from the frame count and sample rate libsndfile reports on opening,
 * reading no samples itself.
 */
#include "platform/audio/sndfile/SoundFileLength.hpp"

#include "platform/core/ReadOnlyFile.hpp"

#include <sndfile.h>

namespace hh {

Result<double> soundFileLength(const std::filesystem::path& file) {
    // Opened by the game's reader; libsndfile reads the descriptor it is handed.
    auto opened = ReadOnlyFile::open(file, FileKind::Sound);
    if (!opened) return Result<double>::failure(opened.error());
    SF_INFO info{};
    // SF_FALSE leaves closing the descriptor to `opened`.
    SNDFILE* sound = sf_open_fd(opened.value().descriptor(), SFM_READ, &info, SF_FALSE);
    if (!sound) return Result<double>::failure(opened.value().problem(sf_strerror(nullptr)));
    sf_close(sound);
    if (info.samplerate <= 0 || info.frames < 0)
        return Result<double>::failure(
            opened.value().problem("no sample rate or length in the file"));
    // A frame holds one sample per channel, so 96000 frames at 48000 Hz last 2 s, mono or stereo.
    return static_cast<double>(info.frames) / info.samplerate;
}

} // namespace hh
