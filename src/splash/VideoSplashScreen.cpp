/*
 * Holds the scene for the length of a video clip and then loads the next one. A single routine
 * reads the length, rounds it, applies the optional cap and waits; the results stay in fields that
 * describeFields() exposes.
 */
#include "splash/VideoSplashScreen.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hh {

void VideoSplashScreen::describeFields(Fields& f) {
    f.field<&VideoSplashScreen::video>(*this)
        .field<&VideoSplashScreen::loadLevel>(*this)
        .readOnly("lengthy", [this] { return static_cast<float>(lengthy); })
        .field<&VideoSplashScreen::time>(*this)
        .field<&VideoSplashScreen::myToggle>(*this)
        .field<&VideoSplashScreen::setVideoLength>(*this);
}

void VideoSplashScreen::onStart() {
    startRoutine(splash());
}

int VideoSplashScreen::roundHalfEven(double seconds) {
    // Written as a negation so that a length that is not a number gives 0 too.
    if (!(seconds > 0)) return 0;
    // Clips last far less than an int of seconds; the limit only keeps the cast defined.
    double whole =
        seconds - std::floor(seconds) == 0.5 ? 2 * std::round(seconds / 2) : std::round(seconds);
    return static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max())));
}

Routine VideoSplashScreen::splash() {
    lengthy = video->length();
    time = roundHalfEven(lengthy);
    if (myToggle) {
        // For a clip of 7 s a cap of 3 waits 3 s, while 9 or -1 is replaced by 7.
        if (setVideoLength > time || setVideoLength < 0) setVideoLength = time;
        time = setVideoLength;
    }
    co_await waitSeconds(static_cast<float>(time));
    engine().loadScene(loadLevel);
}

} // namespace hh
