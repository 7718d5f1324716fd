#pragma once

#include <string>

namespace hh {

/// Opens an address in the desktop's browser through `xdg-open`, as an argument vector
/// (no shell sees it). The engine checks the address before it comes here.
void openInSystemBrowser(const std::string& url);

} // namespace hh
