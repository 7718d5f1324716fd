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

void Log::write(std::string_view line) {
    auto [it, inserted] = repeats_.try_emplace(std::string(line));
    it->second.seenThisFrame = true;
    if (inserted) {
        emit(line);
    } else {
        ++it->second.count;
    }
}

void Log::endFrame() {
    for (auto it = repeats_.begin(); it != repeats_.end();) {
        Repeat& r = it->second;
        if (r.seenThisFrame) {
            r.seenThisFrame = false;
            ++it;
            continue;
        }
        // The line stopped repeating: say how often it came, and let it be written afresh.
        if (r.count > 0) emit(it->first + " (repeated " + std::to_string(r.count) + " times)");
        it = repeats_.erase(it);
    }
}

void Log::flush() {
    for (auto& [line, r] : repeats_) {
        if (r.count > 0) emit(line + " (repeated " + std::to_string(r.count) + " times)");
    }
    repeats_.clear();
}

void Log::setSink(Sink sink) {
    sink_ = std::move(sink);
}

void logLine(std::string_view line) {
    Log::instance().write(line);
}

} // namespace hh
