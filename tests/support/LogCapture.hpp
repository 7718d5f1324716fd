#pragma once

#include "platform/core/Log.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace hh::test {

/// Collects the engine's log lines while it lives, then gives the log back to standard output.
class LogCapture {
public:
    LogCapture() {
        Log::instance().flush(); // a line logged earlier must not hide a repeat of it here
        Log::instance().setSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() {
        Log::instance().flush();
        Log::instance().setSink({});
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    /// How many lines contain `part`.
    int count(std::string_view part) const {
        return static_cast<int>(
            std::count_if(lines_.begin(), lines_.end(),
                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

private:
    std::vector<std::string> lines_;
};

} // namespace hh::test
