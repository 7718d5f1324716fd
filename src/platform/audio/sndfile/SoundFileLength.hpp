#pragma once

#include "platform/core/Result.hpp"

#include <filesystem>

namespace hh {

/// The playing time in seconds of a sound file that libsndfile reads (WAV, OGG Vorbis, FLAC,
/// ...). Anything but a regular file is refused without opening it, so a FIFO or a device
/// never blocks the game.
Result<double> soundFileLength(const std::filesystem::path& file);

} // namespace hh
