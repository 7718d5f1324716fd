#pragma once

#include "platform/core/Result.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace hh {

/// Writes a picture made on the CPU (width × height × 4 bytes of RGBA, the top row first)
/// as a PNG file.
[[nodiscard]] Status writePngFile(const std::filesystem::path& file, int width, int height,
                                  const std::vector<std::uint8_t>& rgba);

} // namespace hh
