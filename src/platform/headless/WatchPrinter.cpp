/*
 * Parses all watches up front, so one bad watch refuses the whole list, and then runs them after
 * each frame in the order given.
 */
#include "platform/headless/WatchPrinter.hpp"

namespace hh {

Result<std::unique_ptr<WatchPrinter>> WatchPrinter::make(const std::vector<std::string>& watches) {
    using Out = Result<std::unique_ptr<WatchPrinter>>;
    std::vector<Watch> read;
    for (const std::string& w : watches) {
        auto watch = Watch::parse(w);
        if (!watch) return Out::failure("--watch " + watch.error());
        read.push_back(std::move(watch.value()));
    }
    return std::unique_ptr<WatchPrinter>(new WatchPrinter(std::move(read)));
}

std::optional<ExitCode> WatchPrinter::afterFrame(Engine& engine, int) {
    for (Watch& w : watches_)
        w.afterFrame(engine);
    // An empty result carries no exit code: watching never asks for the run to end.
    return {};
}

} // namespace hh
