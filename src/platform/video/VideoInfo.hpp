#pragma once

namespace hh {

/// What a video file holds, as far as playback timing goes.
struct VideoInfo {
    double length = 0;    ///< seconds; 0 for a missing or unreadable file
    int frameCount = 0;   ///< pictures in the clip; 0 for a missing or unreadable file
    double frameRate = 0; ///< pictures per second; 0 when the file gives none
};

} // namespace hh
