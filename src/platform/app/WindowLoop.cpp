/*
 * Runs engine frames until a quit is requested and returns how many ran, minimised ones included.
 */
#include "platform/app/WindowLoop.hpp"

#include "platform/engine/Engine.hpp"

namespace hh {

WindowLoop::WindowLoop(Engine& engine, LoopWindow& window, FrameClock clock)
    : engine_(engine), window_(window), clock_(std::move(clock)) {}

long WindowLoop::run() {
    long frames = 0;
    while (!engine_.quitRequested()) {
        if (window_.minimised()) {
            window_.waitForEvents(kMinimisedWait);
            // The engine still gets its frame while minimised, with no time passing.
            engine_.runFrame(0);
            ++frames;
            // Keeps the wait out of the next frame's measured time.
            clock_.restart();
            continue;
        }
        engine_.runFrame(clock_.next());
        ++frames;
        window_.afterFrame(engine_);
        clock_.holdFrame(window_.paced() ? kFastestFrame : kUnpacedFrame);
    }
    return frames;
}

} // namespace hh
