#pragma once

#include "platform/audio/sndfile/SoundFileSamples.hpp"
#include "platform/core/Result.hpp"

#include <cstdint>
#include <filesystem>
#include <span>

namespace hh {

/// Decodes a whole sound held in memory without libsndfile: RIFF WAVE (PCM of 8, 16, 24 or
/// 32 bits, or 32-bit float) and OGG Vorbis, to 16-bit samples interleaved by channel. The
/// browser build reads its sounds this way; the desktop build through libsndfile. A sound of
/// more than kMaxSoundSamples is refused.
Result<SoundSamples> decodeSound(std::span<const std::uint8_t> bytes);

/// Reads a whole file through ReadOnlyFile (FileKind::Sound) and decodes it as decodeSound
/// does; anything but a regular file is refused unopened.
Result<SoundSamples> decodeSoundFile(const std::filesystem::path& file);

} // namespace hh
