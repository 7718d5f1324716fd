#pragma once

#include "platform/core/Result.hpp"
#include "platform/headless/RunObserver.hpp"
#include "platform/headless/UiScript.hpp"

#include <memory>
#include <string_view>

namespace hh {

/// `--ui`: carries out the script's steps of each frame right after the frame's input.
class UiScriptRunner : public RunObserver {
public:
    /// Reads the script; one that does not parse gives the option's message ("--ui: ...").
    static Result<std::unique_ptr<UiScriptRunner>> make(std::string_view script);

    void afterInput(Engine& engine) override { script_.run(engine); }

private:
    explicit UiScriptRunner(UiScript script) : script_(std::move(script)) {}

    UiScript script_;
};

} // namespace hh
