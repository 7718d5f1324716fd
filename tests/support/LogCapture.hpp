#pragma once

#include "platform/core/Log.hpp"

#include <algorithm>
#include <initializer_list>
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

    /// Every line, each ended by a newline.
    std::string text() const { return textWithout({}); }
    /// The lines that start with none of `prefixes`, each ended by a newline: what is left
    /// when the lines a test expects are taken out.
    std::string textWithout(std::initializer_list<std::string_view> prefixes) const {
        std::string kept;
        for (const std::string& l : lines_)
            if (std::none_of(prefixes.begin(), prefixes.end(),
                             [&](std::string_view p) { return l.rfind(p, 0) == 0; }))
                kept += l + "\n";
        return kept;
    }

private:
    std::vector<std::string> lines_;
};

} // namespace hh::test
