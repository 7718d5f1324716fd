/*
 * Parses the --keys script up front and later moves it into the engine's configuration as its
 * input.
 */
#include "platform/headless/KeyScriptInput.hpp"

#include "platform/engine/Engine.hpp"

namespace hh {

Result<std::unique_ptr<KeyScriptInput>> KeyScriptInput::make(std::string_view script) {
    auto parsed = KeyScript::parse(script);
    if (!parsed)
        return Result<std::unique_ptr<KeyScriptInput>>::failure("--keys: " + parsed.error());
    return std::unique_ptr<KeyScriptInput>(new KeyScriptInput(std::move(parsed.value())));
}

void KeyScriptInput::configure(EngineConfig& config) {
    if (!script_) return;
    config.input = std::make_unique<KeyScript>(std::move(*script_));
    // A moved-from optional still counts as full; the reset makes a second call return early.
    script_.reset();
}

} // namespace hh
