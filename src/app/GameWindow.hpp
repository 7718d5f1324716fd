#pragma once

#include "app/WindowLoop.hpp"

namespace hh {

class GlRenderer;
class SdlInput;

/// The player's view of the game: the GL renderer's window, with the device input told
/// the window's sizes (drawable pixels and points) at the start and after each frame, and
/// the user interface's smallest text kept at its size in points on a high-density screen.
class GameWindow : public LoopWindow {
public:
    GameWindow(GlRenderer& renderer, SdlInput* input);
    bool minimised() const override;
    void waitForEvents(double seconds) override;
    bool paced() const override;
    void afterFrame(Engine& engine) override;

private:
    void tellInput();
    GlRenderer& renderer_;
    SdlInput* input_;
};

} // namespace hh
