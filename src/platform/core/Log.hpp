#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hh {

/// The engine's log: one line per event, written to a sink (standard output by default).
/// A line identical to one written within the last kRepeatWindowFrames frames is held back
/// and counted instead of written. The count is reported ("... (repeated 240 times)") once
/// the line has not come for a whole window, every kRepeatReportFrames frames while it keeps
/// coming, and at a flush.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    /// How many frames a line stays remembered after it last came (2 s at 60 frames a second):
    /// a line that comes every few frames is written once, not every time.
    static constexpr std::uint64_t kRepeatWindowFrames = 120;
    /// How often a line that never stops coming gets its count written (1 min at 60 fps).
    static constexpr std::uint64_t kRepeatReportFrames = 3600;

    /// The one log of the process.
    static Log& instance();

    /// Writes a line, or counts it when the same line came within the window.
    void write(std::string_view line);

    /// Ends a frame: lines gone for a whole window get their count line and are forgotten,
    /// lines still coming get one every kRepeatReportFrames frames.
    void endFrame();

    /// Writes the count line of every line held back, and forgets them all.
    void flush();

    /// Replaces the sink; an empty sink restores standard output.
    void setSink(Sink sink);

private:
    struct Repeat {
        std::size_t count = 0;      ///< repeats held back and not yet reported
        std::uint64_t lastSeen = 0; ///< the frame it last came in
        std::uint64_t reported = 0; ///< the frame it was written or last reported in
    };
    void emit(std::string_view line);
    void report(const std::string& line, Repeat& repeat);

    Sink sink_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, Repeat> repeats_;
};

/// Writes one line to the engine's log.
void logLine(std::string_view line);

} // namespace hh
