/*
 * Turns the text of a `--ui` script into a ready runner or an error prefixed "--ui: ", so no
 * runner exists for a script that failed to parse.
 */
#include "platform/headless/UiScriptRunner.hpp"

namespace hh {

Result<std::unique_ptr<UiScriptRunner>> UiScriptRunner::make(std::string_view script) {
    auto parsed = UiScript::parse(script);
    if (!parsed) return Result<std::unique_ptr<UiScriptRunner>>::failure("--ui: " + parsed.error());
    return std::unique_ptr<UiScriptRunner>(new UiScriptRunner(std::move(parsed.value())));
}

} // namespace hh
