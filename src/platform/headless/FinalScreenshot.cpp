#include "platform/headless/FinalScreenshot.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/render/gl/GlRenderer.hpp"

#include <iostream>

namespace hh {

std::optional<ExitCode> FinalScreenshot::finish(Engine& engine) {
    if (!engine.quitRequested() && !renderer_->drewLastFrame()) {
        // The run ended early (the autopilot finished): draw the frame it ended on.
        renderer_->setDrawing(true);
        engine.runFrame(frameTime_);
    }
    if (Status written = renderer_->writePng(file_); !written) {
        std::cerr << "hillhaul: --screenshot: " << written.error() << "\n";
        return ExitCode::PictureNotWritten;
    }
    return {};
}

} // namespace hh
