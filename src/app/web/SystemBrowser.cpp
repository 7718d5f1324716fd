// In the browser the system's browser is the page's own: the address opens in a new tab,
// with no way back to the game's page from it (noopener) and no address of the game sent
// (noreferrer). The engine checks the address (http or https only) before it comes here.
#include "app/SystemBrowser.hpp"

#include "platform/core/Log.hpp"

#include <emscripten.h>

namespace hh {

void openInSystemBrowser(const std::string& url) {
    logLine("Open in a new tab: " + url);
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
}

} // namespace hh
