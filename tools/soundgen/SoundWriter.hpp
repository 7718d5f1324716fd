#pragma once

#include "Sound.hpp"

#include <filesystem>
#include <string>

namespace soundgen {

/// Writes a sound into `folder` as 16-bit WAV or OGG Vorbis (quality 0.4 of 0..1) and gives
/// the file's size in bytes, or -1 with `error` set.
long long writeSound(const Sound& sound, const std::filesystem::path& folder, std::string& error);

} // namespace soundgen
