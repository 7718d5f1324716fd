#pragma once

#include "platform/core/Result.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace hh {

/// The most samples a sound decoded whole may have: ten minutes of 48 kHz stereo (110 MiB).
/// A file may say it is longer than it is, and compressed silence is tiny, so a small file
/// can unpack to any length: past this it is refused.
inline constexpr std::size_t kMaxSoundSamples = std::size_t{48000} * 2 * 600;

/// A sound file's samples, 16-bit, interleaved by channel.
struct SoundSamples {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int sampleRate = 0;
};

/// Decodes a whole sound file that libsndfile reads (WAV, OGG Vorbis, FLAC), opened through
/// ReadOnlyFile (FileKind::Sound) and handed to libsndfile as a descriptor; one of more than
/// kMaxSoundSamples is refused.
Result<SoundSamples> readSoundFile(const std::filesystem::path& file);

/// Writes interleaved stereo float samples (-1..1) to a file whose extension picks the
/// format: ".ogg" (Vorbis), ".flac" or ".wav" (16-bit).
Status writeStereoFile(const std::filesystem::path& file, const std::vector<float>& samples,
                       int sampleRate);

} // namespace hh
