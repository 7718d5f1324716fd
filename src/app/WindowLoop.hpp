#pragma once

#include "app/FrameClock.hpp"

namespace hh {

class Engine;

/// The window a WindowLoop runs in, as the loop sees it (the game's is the GL renderer's
/// window; tests give their own).
class LoopWindow {
public:
    virtual ~LoopWindow() = default;
    /// Nothing of the window is seen (minimised): the loop waits instead of drawing.
    virtual bool minimised() const = 0;
    /// Blocks until an event is waiting or `seconds` pass.
    virtual void waitForEvents(double seconds) = 0;
    /// Whether showing a frame waits for the display (vsync); if not, the loop paces itself.
    virtual bool paced() const = 0;
    /// After each frame: what follows the frame's screen (the input's idea of its size).
    virtual void afterFrame(Engine& engine) = 0;
};

/// The frame loop of the game in a window: each frame runs for the real time it took (see
/// FrameClock) and is drawn and shown by the engine's renderer, until the game asks to end,
/// the player closes the window or a stop signal comes (StopSignals), each seen within a
/// frame, which is then the last. While the window is minimised the loop sleeps until an
/// event comes, and the frames it then runs to read the events take no time at all, so
/// nothing moves while nobody can see it.
class WindowLoop {
public:
    /// Longest sleep while minimised, in seconds.
    static constexpr double kMinimisedWait = 0.25;
    /// The frame time a loop without vsync holds itself to, in seconds.
    static constexpr double kUnpacedFrame = 1.0 / 60.0;
    /// The shortest frame even with vsync, for drivers that grant it and do not wait (a
    /// virtual display); no real display is this fast.
    static constexpr double kFastestFrame = 1.0 / 250.0;

    WindowLoop(Engine& engine, LoopWindow& window, FrameClock clock = FrameClock());

    /// Runs frames until the engine's quit is asked for; returns the frames run.
    long run();
    /// One frame of `run` without its pacing, for a host that calls it once per displayed
    /// frame (the browser); false when the window was minimised and nothing was shown.
    bool step();

private:
    Engine& engine_;
    LoopWindow& window_;
    FrameClock clock_;
};

} // namespace hh
