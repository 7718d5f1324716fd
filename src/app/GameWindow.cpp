#include "app/GameWindow.hpp"

#include "app/EngineSetup.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/render/gl/GlRenderer.hpp"

#include <algorithm>

namespace hh {

GameWindow::GameWindow(GlRenderer& renderer, SdlInput* input) : renderer_(renderer), input_(input) {
    tellInput();
}

void GameWindow::afterFrame(Engine& engine) {
    tellInput();
    // A high-density screen has more pixels to a point than one: the smallest text is a
    // size in points there, as a phone's body text is.
    const GlWindow::Size pixels = renderer_.window()->drawableSize();
    const GlWindow::Size points = renderer_.window()->size();
    const float density = points.width > 0 ? static_cast<float>(pixels.width) / points.width : 1;
    engine.uiScreen().setMinimumTextSize(kMinimumTextSize * std::max(1.0f, density));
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
