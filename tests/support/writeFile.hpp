#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace hh::test {

/// Writes `bytes` as the whole of `file`, making the folders it is in first.
inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace hh::test
