#pragma once

#include "platform/headless/ExitCode.hpp"

#include <optional>
#include <string_view>

namespace hh {

class Engine;
class GlRenderer;
class OpenAlAudio;
struct EngineConfig;

/// The backends a headless run opened, for its observers (null: not opened).
struct RunBackends {
    GlRenderer* renderer = nullptr; ///< offscreen drawing, when an observer needs pictures
    OpenAlAudio* mixer = nullptr;   ///< the sound, unless OpenAL could not open
};

/// One thing a headless run does besides running its frames: a script, the watches, the
/// tracer, a writer of pictures or sound, the statistics. The run calls its observers in the
/// order of its list at each step and frame, and in the reverse order at its end, as a stack
/// unwinds (the statistics, first in, report last). A hook that gives an exit code ends the
/// run with it; the observer has written why. At the end every observer's `finish` is
/// called, also after one that gave a code: the first code given is the run's.
class RunObserver {
public:
    virtual ~RunObserver() = default;

    /// The option it draws pictures for (the run then opens an offscreen renderer and names
    /// the option when it cannot), or none.
    virtual std::optional<std::string_view> picturesFor() const { return {}; }
    /// Before the engine is made: what it puts into the engine's configuration (its input).
    virtual void configure(EngineConfig&) {}
    /// The backends are open; the engine is not made yet.
    virtual void opened(const RunBackends&) {}
    /// A stage of the run's start is over ("store and sound", "GL context", "engine and
    /// scene").
    virtual void stageEnded(std::string_view) {}
    /// The engine is made and its first scene loaded.
    virtual void started(Engine&) {}
    /// Right after each frame's input, before its start calls (clicks, UI steps).
    virtual void afterInput(Engine&) {}
    /// Whether frame `frame` (counted from 1) must be drawn.
    virtual bool drawsFrame(int) const { return false; }
    /// Just before frame `frame` runs.
    virtual void beforeFrame(int) {}
    /// After frame `frame`.
    virtual std::optional<ExitCode> afterFrame(Engine&, int) { return {}; }
    /// Whether the run may end now for it (the autopilot has its outcome).
    virtual bool done() const { return false; }
    /// After the last frame (also when the game asked to end).
    virtual std::optional<ExitCode> finish(Engine&) { return {}; }
};

} // namespace hh
