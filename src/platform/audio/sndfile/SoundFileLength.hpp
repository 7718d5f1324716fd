#pragma once

#include "platform/core/Result.hpp"

#include <filesystem>

namespace hh {

/// The playing time in seconds of a sound file that libsndfile reads (WAV, OGG Vorbis, FLAC,
/// ...), opened through ReadOnlyFile (FileKind::Sound): a FIFO or a device never blocks the
/// game, and anything but a regular file is refused.
Result<double> soundFileLength(const std::filesystem::path& file);

} // namespace hh
