/*
 * Feeds RunStats from the run's events: each frame is timed from beforeFrame to afterFrame, and
 * the renderer, if there is one, tells how much of that was drawing.
 */
#include "platform/headless/StatsReport.hpp"

#include "platform/render/gl/GlRenderer.hpp"

#include <iostream>

namespace hh {

void StatsReport::opened(const RunBackends& backends) {
    renderer_ = backends.renderer;
    if (renderer_) renderer_->setTimed(true);
}

std::optional<ExitCode> StatsReport::afterFrame(Engine&, int) {
    const GlRenderer::Stats cost = renderer_ ? renderer_->stats() : GlRenderer::Stats{};
    stats_.addFrame(std::chrono::duration<double>(RunStats::Clock::now() - frameStart_).count(),
                    cost.presentSeconds, cost.drawCalls, cost.triangles, cost.views);
    return {};
}

std::optional<ExitCode> StatsReport::finish(Engine&) {
    // Without a renderer the size goes in as 0, which leaves out the line on what was drawn.
    std::cout << stats_.report(renderer_ ? width_ : 0, renderer_ ? height_ : 0,
                               peakResidentKilobytes());
    return {};
}

} // namespace hh
