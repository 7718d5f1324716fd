#pragma once

#include "platform/core/Result.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class Engine;

/// Scripted user-interface steps for headless runs, run in their frame right after input:
/// "30:click:RetryButton" clicks the Button on the active object named RetryButton in frame
/// 30 (flips a Toggle, taps a Slider at its middle); "40:set:Volume:0.5" sets a Slider's value
/// (or a Toggle's, true or false); "60:call:Pause.Exit:MainMenu" calls the operation Exit of
/// the first active Pause component with the argument "MainMenu", read as the operation's
/// kind (an object argument names an object); "10-40:drag:100,200>300,200" presses a pointer
/// at (100, 200) screen pixels in frame 10, moves it in a straight line and releases it at
/// (300, 200) in frame 40, each drag with a pointer of its own; "10-70:hold:ThrottlePedal"
/// presses a pointer of its own at the middle of the active object named ThrottlePedal in
/// frame 10 and lets it go there in frame 70. A step that cannot be carried out is a log
/// line "ui: ...".
class UiScript {
public:
    enum class Kind { Click, Set, Call, Drag, Hold, Tilt };
    struct Step {
        std::uint64_t frame = 0; ///< from 1; a drag's or a hold's press
        Kind kind = Kind::Click;
        std::string target; ///< the object's name (click, set, hold) or the component type (call)
        std::string operation; ///< the operation's name (call)
        bool hasArgument = false;
        std::string argument;        ///< as written, after the third colon (call), the value (set)
        std::string text;            ///< the step as written, for messages
        std::uint64_t lastFrame = 0; ///< a drag's or a hold's release
        Vector2 from, to;            ///< a drag's ends, screen pixels
        int pointer = 0;             ///< a drag's or a hold's pointer id
        Vector3 tilt;                ///< a tilt's acceleration, in g
    };

    /// Reads a script; a step that does not parse gives a message naming it.
    static Result<UiScript> parse(std::string_view text);

    /// Carries out the steps of the engine's current frame.
    void run(Engine& engine) const;
    /// Clicks the control on the active object named `name` now, as a click step does; why
    /// not when it cannot.
    [[nodiscard]] static Status clickNow(Engine& engine, const std::string& name);
    const std::vector<Step>& steps() const { return steps_; }

private:
    /// A hold's press or release in `frame`.
    void hold(Engine& engine, const Step& step, std::uint64_t frame) const;

    std::vector<Step> steps_;
    /// Where each hold's pointer went down, until it lets go.
    mutable std::map<int, Vector2> held_;
};

} // namespace hh
