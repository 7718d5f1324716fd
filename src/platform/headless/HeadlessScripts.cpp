/*
 * Reads the --ui and --watch texts before the run, then plays the UI steps from the engine's
 * after-input hook and checks the watches after each frame.
 */
#include "platform/headless/HeadlessScripts.hpp"

#include "platform/engine/Engine.hpp"

namespace hh {

Result<std::unique_ptr<HeadlessScripts>> HeadlessScripts::make(const RunOptions& options) {
    using Out = Result<std::unique_ptr<HeadlessScripts>>;
    auto ui = UiScript::parse(options.ui);
    // The first text that does not parse ends the making, so an object exists only with its
    // scripts fully read.
    if (!ui) return Out::failure("--ui: " + ui.error());
    std::vector<Watch> watches;
    for (const std::string& w : options.watches) {
        auto watch = Watch::parse(w);
        if (!watch) return Out::failure("--watch " + watch.error());
        watches.push_back(std::move(watch.value()));
    }
    return std::unique_ptr<HeadlessScripts>(
        new HeadlessScripts(std::move(ui.value()), std::move(watches)));
}

void HeadlessScripts::install(EngineConfig& config) {
    config.afterInput = [this](Engine& engine) { ui_.run(engine); };
}

void HeadlessScripts::afterFrame(Engine& engine) {
    for (Watch& w : watches_)
        w.afterFrame(engine);
}

} // namespace hh
