#include "app/web/PageScripts.hpp"

#include "app/AutoDriver.hpp"
#include "platform/headless/WebArguments.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"

#include <emscripten.h>

namespace hh {

namespace {

/// The address's query, "?scene=Level1&autodrive" (empty without one).
std::string pageQuery() {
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
    // The options were read by the same rules, so these cannot fail.
    auto scripts = HeadlessScripts::make(options_);
    if (scripts) scripts_ = std::move(scripts.value());
    if (!options_.trace.empty()) tracer_.emplace(options_.trace);
    if (options_.stats) stats_.emplace();
}

void PageScripts::configure(EngineConfig& config) {
    if (scripts_) scripts_->install(config);
    if (options_.autodrive) {
        auto driver = std::make_unique<AutoDriver>();
        driver_ = driver.get();
        config.input = std::move(driver);
    }
}

void PageScripts::attach(Engine& engine) {
    if (driver_) driver_->attach(engine);
}

void PageScripts::beforeStep() {
    if (!stats_) return;
    stepStart_ = emscripten_get_now();
}

void PageScripts::afterStep(Engine& engine) {
    if (stats_) {
        const double now = emscripten_get_now();
        std::optional<double> interval;
        if (lastFrameStart_) interval = (stepStart_ - *lastFrameStart_) / 1e3;
        lastFrameStart_ = stepStart_;
        if (auto line = stats_->addFrame((now - stepStart_) / 1e3, interval)) logLine(*line);
    }
    if (tracer_) tracer_->afterFrame(engine);
    if (scripts_) scripts_->afterFrame(engine);
    if (driver_ && driver_->done() && !resultPrinted_) {
        resultPrinted_ = true;
        logLine(driver_->resultLine());
    }
}

} // namespace hh
