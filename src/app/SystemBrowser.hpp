#pragma once

#include <string>

namespace hh {

/// Opens an address in the player's browser: on the desktop through `xdg-open`, as an
/// argument vector (no shell sees it); in the browser build in a new tab (web/). The engine
/// checks the address (Engine::openUrl) before it comes here.
void openInSystemBrowser(const std::string& url);

} // namespace hh
