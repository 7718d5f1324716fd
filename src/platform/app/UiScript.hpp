#pragma once

#include "platform/core/Result.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class Engine;

/// Scripted user-interface steps for headless runs, run in their frame right after input:
/// "30:click:RetryButton" clicks the Button on the active object named RetryButton in frame
/// 30; "60:call:Pause.Exit:MainMenu" calls the operation Exit of the first active Pause
/// component with the argument "MainMenu", read as the operation's kind (an object
/// argument names an object). A step that cannot be carried out is a log line "ui: ...".
class UiScript {
public:
    struct Step {
        std::uint64_t frame = 0; ///< from 1
        bool click = false;      ///< a click; else a call
        std::string target;      ///< the object's name (click) or the component type (call)
        std::string operation;   ///< the operation's name (call)
        bool hasArgument = false;
        std::string argument; ///< as written, after the third colon
        std::string text;     ///< the step as written, for messages
    };

    /// Reads a script; a step that does not parse gives a message naming it.
    static Result<UiScript> parse(std::string_view text);

    /// Carries out the steps of the engine's current frame.
    void run(Engine& engine) const;
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

} // namespace hh
