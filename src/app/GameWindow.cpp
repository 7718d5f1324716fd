#include "app/GameWindow.hpp"

#include "platform/input/SdlInput.hpp"
#include "platform/render/gl/GlRenderer.hpp"

namespace hh {

GameWindow::GameWindow(GlRenderer& renderer, SdlInput* input) : renderer_(renderer), input_(input) {
    tellInput();
}

bool GameWindow::minimised() const {
    return renderer_.window()->minimised();
}

void GameWindow::waitForEvents(double seconds) {
    renderer_.window()->waitForEvents(seconds);
}

bool GameWindow::paced() const {
    return renderer_.vsync();
}

void GameWindow::tellInput() {
    if (!input_) return;
    const GlWindow::Size pixels = renderer_.window()->drawableSize();
    const GlWindow::Size points = renderer_.window()->size();
    input_->setScreenSize(pixels.width, pixels.height);
    input_->setWindowSize(points.width, points.height);
}

} // namespace hh
