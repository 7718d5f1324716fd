/*
 * Drives the engine one frame at a time: run() repeats step() and adds the pacing, so a host that
 * calls step() itself gets no hold between frames.
 */
#include "app/WindowLoop.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/headless/StopSignals.hpp"

namespace hh {

WindowLoop::WindowLoop(Engine& engine, LoopWindow& window, FrameClock clock)
    : engine_(engine), window_(window), clock_(std::move(clock)) {}

long WindowLoop::run() {
    long frames = 0;
    while (!engine_.quitRequested()) {
        const bool shown = step();
        ++frames;
        if (shown) clock_.holdFrame(window_.paced() ? kFastestFrame : kUnpacedFrame);
    }
    return frames;
}

bool WindowLoop::step() {
    // A stop signal ends the game as a closed window does: after this frame.
    if (StopSignals::received()) engine_.quit();
    if (window_.minimised()) {
        window_.waitForEvents(kMinimisedWait);
        engine_.runFrame(0);
        // Leaves the time slept out of the clock, so the next shown frame does not run for it.
        clock_.restart();
        return false;
    }
    engine_.runFrame(clock_.next());
    window_.afterFrame(engine_);
    return true;
}

} // namespace hh
