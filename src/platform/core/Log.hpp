#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hh {

/// The engine's log: one line per event, written to a sink (standard output by default).
/// A line identical to one already written is not written again; the engine reports how
/// often it repeated ("... (repeated 240 times)") once it stops repeating, or at a flush.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    /// The one log of the process.
    static Log& instance();

    /// Writes a line, or counts it when it is a repeat of a line still being repeated.
    void write(std::string_view line);

    /// Ends a frame: lines that repeated earlier but not in this frame get their count line.
    void endFrame();

    /// Writes the count line of every line that is still repeating, and forgets them all.
    void flush();

    /// Replaces the sink; an empty sink restores standard output.
    void setSink(Sink sink);

private:
    struct Repeat {
        std::size_t count = 0;      ///< repeats not yet reported
        bool seenThisFrame = false; ///< repeated (or first written) during the current frame
    };
    void emit(std::string_view line);

    Sink sink_;
    std::unordered_map<std::string, Repeat> repeats_;
};

/// Writes one line to the engine's log.
void logLine(std::string_view line);

} // namespace hh
