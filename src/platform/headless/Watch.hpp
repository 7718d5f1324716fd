#pragma once

#include "platform/core/Result.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace hh {

class Engine;

/// One `--watch` of a headless run: a value printed as "frame F t=T NAME = VALUE" at the
/// first frame it can be read and each time it changes (T game seconds, NAME as given).
/// It names `OBJECT/Component.field` (a scene field or a read-only value of the first such
/// component on the active object named OBJECT), `Component.field` (of the first active
/// component of that type), `time.scale`, `scene` (the active scene's name), `overlay`
/// (the texts the last frame's overlay drew), `accelerometer` (its reading in g, [x, y, z])
/// or `prefs.KEY` (the value saved under KEY in the progress store).
/// While it reads nothing it says so once, and then stays quiet.
class Watch {
public:
    /// Reads a watch; a malformed one gives a message naming it.
    static Result<Watch> parse(std::string_view text);

    /// Prints the value when it changed (after each frame).
    void afterFrame(Engine& engine);
    /// The value as printed, or why there is none.
    Result<std::string> read(Engine& engine) const;

private:
    std::string name_;
    std::string object_;    ///< empty: the first active component of the type
    std::string component_; ///< empty: an engine value (`time.scale`, `scene`)
    std::string field_;
    std::optional<std::string> pref_; ///< a saved key (`prefs.KEY`)
    std::optional<std::string> last_;
    bool saidNothing_ = false;
};

} // namespace hh
