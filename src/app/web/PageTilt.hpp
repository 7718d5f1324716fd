#pragma once

namespace hh {

class WebTilt;

/// Where the page's motion readings (web/tilt.js, through the exported `hh_web_tilt`) go
/// from now on; null drops them. Not owned: the engine owns it, as its input.
void sendPageTiltTo(WebTilt* tilt);

} // namespace hh
