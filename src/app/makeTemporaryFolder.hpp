#pragma once

#include "platform/core/Result.hpp"

#include <filesystem>
#include <string>

namespace hh {

/// A new folder under the system's temporary folder, its name `prefix` and six random
/// characters.
Result<std::filesystem::path> makeTemporaryFolder(const std::string& prefix);

} // namespace hh
