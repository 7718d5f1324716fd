/*
 * Turns times and plain numbers held in floats into display text, with no shared state. readClock
 * pads both halves through twoDigits, while finishTimeText adds its own leading zeros to what
 * plainNumber returns.
 */
#include "level/ClockText.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace hh {

namespace {

/// `value` (a whole number) with at least two digits, the sign in front ("-05").
std::string twoDigits(float value) {
    // The sign is put back after padding, so the width counts digits only: -5 gives "-05", where
    // the format alone would give "-5".
    double whole = std::abs(static_cast<double>(value));
    char digits[64];
    std::snprintf(digits, sizeof digits, "%02.0f", whole);
    return (value < 0 ? "-" : "") + std::string(digits);
}

} // namespace

ClockReading readClock(double elapsed) {
    ClockReading r;
    r.minutes = static_cast<float>(std::floor(elapsed / 60.0));
    r.seconds = static_cast<float>(std::floor(std::fmod(elapsed, 60.0)));
    r.text = twoDigits(r.minutes) + ":" + twoDigits(r.seconds);
    return r;
}

std::string plainNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[64];
    if (value == std::floor(value)) {
        // Adding 0.0 turns a negative zero into a positive one, which prints as "0" and not "-0".
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value) + 0.0);
        return text;
    }
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

std::string finishTimeText(float minutes, float seconds) {
    float wholeSeconds = std::floor(seconds);
    return (minutes < 10 ? "0" : "") + plainNumber(minutes) + ":" + (seconds < 10 ? "0" : "") +
           plainNumber(wholeSeconds);
}

} // namespace hh
