#pragma once

#include "platform/core/Result.hpp"
#include "platform/headless/RunObserver.hpp"
#include "platform/input/KeyScript.hpp"

#include <memory>
#include <optional>
#include <string_view>

namespace hh {

/// `--keys`: hands the key script to the engine as its input, which presses the keys and
/// tilts the device frame by frame.
class KeyScriptInput : public RunObserver {
public:
    /// Reads the script; a bad one gives the option's message ("--keys: ...").
    static Result<std::unique_ptr<KeyScriptInput>> make(std::string_view script);

    void configure(EngineConfig& config) override;

private:
    explicit KeyScriptInput(KeyScript script) : script_(std::move(script)) {}

    std::optional<KeyScript> script_; ///< until the engine takes it
};

} // namespace hh
