#include "app/web/PageTilt.hpp"

#include "platform/input/WebTilt.hpp"

#include <emscripten.h>

namespace hh {
namespace {
WebTilt* gTilt = nullptr;
} // namespace

void sendPageTiltTo(WebTilt* tilt) {
    gTilt = tilt;
}

} // namespace hh

/// One `devicemotion` reading from web/tilt.js: accelerationIncludingGravity (m/s²) and the
/// screen's orientation angle (degrees).
extern "C" EMSCRIPTEN_KEEPALIVE void hh_web_tilt(double x, double y, double z, double angle) {
    if (hh::gTilt)
        hh::gTilt->reading({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
                           angle);
}
