/*
 * Measures each frame from one `next` to the next and sleeps out what is left of it, both from the
 * time stamp that `next` takes.
 */
#include "app/FrameClock.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace hh {

FrameClock::Source FrameClock::steady() {
    return {[] {
                using namespace std::chrono;
                return duration<double>(steady_clock::now().time_since_epoch()).count();
            },
            [](double seconds) {
                std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            }};
}

FrameClock::FrameClock(Source source) : source_(std::move(source)) {}

float FrameClock::next() {
    const double now = source_.now();
    const double elapsed = started_ ? now - last_ : kFirstFrameTime;
    // Keeps the uncut time, so a 3 s stall gives one frame of 0.1 s and the rest is dropped, not
    // carried over.
    last_ = now;
    started_ = true;
    // The comparison also turns a NaN from a broken source into 0.
    return elapsed > 0 ? static_cast<float>(std::min<double>(elapsed, kMaxFrameTime)) : 0.0f;
}

void FrameClock::holdFrame(double seconds) {
    if (!started_) return;
    // With `seconds` 0.016 and 0.010 already gone, 0.006 is slept; an overrun gives a negative and
    // no sleep.
    const double left = last_ + seconds - source_.now();
    if (left > 0) source_.sleep(left);
}

} // namespace hh
