#pragma once

#include "platform/core/Result.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace hh {

/// Writes a picture made on the CPU (width × height × 4 bytes of RGBA, the top row first)
/// as a PNG file. It succeeds only when the whole file was written and closed; a failure
/// names the file and the system's reason, and removes a plain file it left half written.
[[nodiscard]] Status writePngFile(const std::filesystem::path& file, int width, int height,
                                  const std::vector<std::uint8_t>& rgba);

} // namespace hh
