#include "app/web/PageSafeArea.hpp"

#include <emscripten.h>

namespace hh {

namespace {

// One side's inset (0 left, 1 top, 2 right, 3 bottom): an element padded by the
// environment's value, measured.
EM_JS(double, hh_page_safe_inset, (int side), {
    const name = [ "left", "top", "right", "bottom" ][side];
    const probe = document.createElement("div");
    probe.style.position = "fixed";
    probe.style.visibility = "hidden";
    probe.style.setProperty("padding-" + name, "env(safe-area-inset-" + name + ", 0px)");
    document.body.appendChild(probe);
    const px = parseFloat(getComputedStyle(probe).getPropertyValue("padding-" + name)) || 0;
    probe.remove();
    return px;
});

float inset(int side) {
    return static_cast<float>(hh_page_safe_inset(side));
}

} // namespace

std::optional<UiScreen::Insets> pageSafeInsets() {
    const UiScreen::Insets insets{inset(0), inset(1), inset(2), inset(3)};
    if (insets == UiScreen::Insets{}) return std::nullopt;
    return insets;
}

} // namespace hh
