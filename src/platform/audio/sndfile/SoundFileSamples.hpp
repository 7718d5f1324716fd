#pragma once

#include "platform/core/Result.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace hh {

/// A sound file's samples, 16-bit, interleaved by channel.
struct SoundSamples {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int sampleRate = 0;
};

/// Decodes a whole sound file that libsndfile reads (WAV, OGG Vorbis, FLAC). Anything but a
/// regular file is refused unopened.
Result<SoundSamples> readSoundFile(const std::filesystem::path& file);

/// Writes interleaved stereo float samples (-1..1) to a file whose extension picks the
/// format: ".ogg" (Vorbis), ".flac" or ".wav" (16-bit).
Status writeStereoFile(const std::filesystem::path& file, const std::vector<float>& samples,
                       int sampleRate);

} // namespace hh
