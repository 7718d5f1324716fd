#pragma once

#include "platform/headless/RunOptions.hpp"
#include "platform/headless/UiScript.hpp"
#include "platform/headless/Watch.hpp"
#include "platform/core/Result.hpp"

#include <memory>
#include <vector>

namespace hh {

class Engine;
struct EngineConfig;

/// The scripts of a headless run beside its key script: the `--ui` steps, run right after
/// each frame's input, and the `--watch` values, printed after each frame.
class HeadlessScripts {
public:
    /// Reads the run's --ui and --watch; a bad one gives the option's message.
    static Result<std::unique_ptr<HeadlessScripts>> make(const RunOptions& options);

    /// Has the engine run the UI steps after input; this must outlive the engine.
    void install(EngineConfig& config);
    /// Prints the watches that changed.
    void afterFrame(Engine& engine);

private:
    HeadlessScripts(UiScript ui, std::vector<Watch> watches)
        : ui_(std::move(ui)), watches_(std::move(watches)) {}

    UiScript ui_;
    std::vector<Watch> watches_;
};

} // namespace hh
