#pragma once

#include "platform/core/Result.hpp"
#include "platform/headless/RunObserver.hpp"
#include "platform/headless/Watch.hpp"

#include <memory>
#include <string>
#include <vector>

namespace hh {

/// `--watch`: prints each watched value at the first frame it can be read and each time it
/// changes, after each frame.
class WatchPrinter : public RunObserver {
public:
    /// Reads the watches; a bad one gives the option's message ("--watch ...").
    static Result<std::unique_ptr<WatchPrinter>> make(const std::vector<std::string>& watches);

    std::optional<ExitCode> afterFrame(Engine& engine, int frame) override;

private:
    explicit WatchPrinter(std::vector<Watch> watches) : watches_(std::move(watches)) {}

    std::vector<Watch> watches_;
};

} // namespace hh
