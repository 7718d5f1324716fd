/*
 * Turns the page's query into options and a list of observers, then calls those observers around
 * each browser frame. The order of calls matters: construct, configure() before the engine exists,
 * attach() once it does, then beforeStep() and afterStep() as a pair for each frame.
 */
#include "app/web/PageScripts.hpp"

#include "app/Autopilot.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/headless/Tracer.hpp"
#include "platform/headless/UiScriptRunner.hpp"
#include "platform/headless/WatchPrinter.hpp"
#include "platform/headless/WebArguments.hpp"

#include <emscripten.h>

namespace hh {

namespace {

/// The address's query, "?scene=Level1&autodrive" (empty without one).
std::string pageQuery() {
    // One byte more than the text, for the terminator stringToUTF8 writes: "?a" gives size 3, and
    // the resize below cuts the string back to 2.
    const int size = EM_ASM_INT({ return lengthBytesUTF8(location.search) + 1; });
    std::string text(static_cast<std::size_t>(size), '\0');
    EM_ASM({ stringToUTF8(location.search, $0, $1); }, text.data(), size);
    text.resize(static_cast<std::size_t>(size - 1));
    return text;
}

} // namespace

void showPageNotice(const std::string& text) {
    logLine(text);
    EM_ASM(
        {
            if (Module.hhNotice) Module.hhNotice(UTF8ToString($0));
        },
        text.c_str());
}

PageScripts::PageScripts(const std::string& startScene) {
    auto parsed = WebArguments::parse(pageQuery(), startScene);
    if (parsed) {
        options_ = std::move(parsed.value());
    } else {
        showPageNotice("hillhaul: the page's address: " + parsed.error() +
                       "; the game starts without its options");
        options_.scene = startScene;
    }
    // The options were read by the same rules, so the scripts parse.
    if (auto ui = UiScriptRunner::make(options_.ui)) observers_.push_back(std::move(ui.value()));
    if (options_.autodrive) {
        auto autopilot = std::make_unique<Autopilot>();
        // Taken before the move: the list owns the autopilot, and this plain pointer stays good as
        // long as the list keeps it.
        autopilot_ = autopilot.get();
        observers_.push_back(std::move(autopilot));
    }
    if (!options_.trace.empty()) observers_.push_back(std::make_unique<Tracer>(options_.trace));
    if (auto watches = WatchPrinter::make(options_.watches))
        observers_.push_back(std::move(watches.value()));
    if (options_.stats) stats_.emplace();
}

void PageScripts::configure(EngineConfig& config) {
    for (auto& o : observers_)
        o->configure(config);
    // Captures this, so the object must stay at the same address for as long as the engine may
    // call it.
    config.afterInput = [this](Engine& engine) {
        for (auto& o : observers_)
            o->afterInput(engine);
    };
}

void PageScripts::attach(Engine& engine) {
    for (auto& o : observers_)
        o->started(engine);
}

void PageScripts::beforeStep() {
    if (!stats_) return;
    stepStart_ = emscripten_get_now();
}

void PageScripts::afterStep(Engine& engine) {
    if (stats_) {
        const double now = emscripten_get_now();
        std::optional<double> interval;
        // Start to start, in seconds: steps begun at 1000 and 1016 ms give 0.016. The first frame
        // has no earlier start and passes none.
        if (lastFrameStart_) interval = (stepStart_ - *lastFrameStart_) / 1e3;
        lastFrameStart_ = stepStart_;
        if (auto line = stats_->addFrame((now - stepStart_) / 1e3, interval)) logLine(*line);
    }
    // Raised before the observers run, so they count frames from 1.
    ++frame_;
    for (auto& o : observers_)
        (void)o->afterFrame(engine, frame_);
    // The flag keeps the result to one line, since frames go on after the autopilot is done.
    if (autopilot_ && autopilot_->done() && !resultPrinted_) {
        resultPrinted_ = true;
        logLine(autopilot_->resultLine());
    }
}

} // namespace hh
