/*
 * Thins out repeated log lines by remembering each distinct text in a map. write() emits a text on
 * first sight and afterwards only counts it; endFrame() advances the frame clock that all ages are
 * measured by, and reports or forgets entries. Without endFrame() calls, nothing expires until
 * flush().
 */
#include "platform/core/Log.hpp"

#include <cstdio>

namespace hh {

Log& Log::instance() {
    static Log log;
    return log;
}

void Log::emit(std::string_view line) {
    if (sink_) {
        sink_(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void Log::report(const std::string& line, Repeat& repeat) {
    // A line that came just once has a count of 0 and leaves no trailing report.
    if (repeat.count > 0) emit(line + " (repeated " + std::to_string(repeat.count) + " times)");
    repeat.count = 0;
    repeat.reported = frame_;
}

void Log::write(std::string_view line) {
    auto [it, inserted] = repeats_.try_emplace(std::string(line));
    Repeat& r = it->second;
    r.lastSeen = frame_;
    if (inserted) {
        r.reported = frame_;
        emit(line);
    } else {
        ++r.count;
    }
}

void Log::endFrame() {
    ++frame_;
    for (auto it = repeats_.begin(); it != repeats_.end();) {
        Repeat& r = it->second;
        // A line last seen in frame 0 is still held in frame 120 and dropped when the clock
        // reaches 121.
        if (frame_ - r.lastSeen > kRepeatWindowFrames) {
            // Gone for a whole window: say how often it came, and let it be written afresh.
            report(it->first, r);
            it = repeats_.erase(it);
            continue;
        }
        if (frame_ - r.reported >= kRepeatReportFrames) report(it->first, r);
        ++it;
    }
}

void Log::flush() {
    for (auto& [line, r] : repeats_)
        report(line, r);
    repeats_.clear();
}

void Log::setSink(Sink sink) {
    sink_ = std::move(sink);
}

void logLine(std::string_view line) {
    Log::instance().write(line);
}

} // namespace hh
