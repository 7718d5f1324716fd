/*
 * Creates the folder as well as naming it; nothing here removes it later.
 */
#include "app/makeTemporaryFolder.hpp"

#include <cstdlib>
#include <system_error>

namespace hh {

Result<std::filesystem::path> makeTemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in pattern, which the return then uses.
    if (ec || !mkdtemp(pattern.data()))
        return Result<std::filesystem::path>::failure(
            "cannot make a folder under the temporary folder");
    return std::filesystem::path(pattern);
}

} // namespace hh
