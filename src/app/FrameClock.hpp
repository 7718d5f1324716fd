#pragma once

#include <functional>

namespace hh {

/// The real length of each frame of the game's own run, measured between frames and cut at
/// kMaxFrameTime, so that a stall (a dragged window, a slow disk, a breakpoint) does not
/// throw the physics forward in one lump. The time source is given, so tests drive it.
class FrameClock {
public:
    static constexpr float kMaxFrameTime = 0.1f;           ///< real seconds
    static constexpr float kFirstFrameTime = 1.0f / 60.0f; ///< a frame with nothing before it

    /// Where time comes from: monotonic seconds, and a sleep of so many seconds.
    struct Source {
        std::function<double()> now;
        std::function<void(double)> sleep;
    };
    /// The system's steady clock and a real sleep.
    static Source steady();

    explicit FrameClock(Source source = steady());

    /// The real seconds of the frame about to run: the time since the last call, within
    /// 0..kMaxFrameTime; kFirstFrameTime for the first call and the first after `restart`.
    float next();
    /// The next frame starts afresh (after a wait whose time counts for nothing).
    void restart() { started_ = false; }
    /// Sleeps until `seconds` have passed since the last `next` (a loop pacing itself when
    /// the display does not).
    void holdFrame(double seconds);

private:
    Source source_;
    double last_ = 0;
    bool started_ = false;
};

} // namespace hh
