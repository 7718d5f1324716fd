/*
 * Converts the advertising enums to the names used in log lines, finds an error by its name, and
 * strips control characters from text. Both directions for AdsError read the same table, so they
 * cannot disagree.
 */
#include "platform/ads/AdsTypes.hpp"

#include <array>
#include <utility>

namespace hh {

namespace {

// A new AdsError needs an entry here and a larger array size; without one it prints as "Internal"
// and cannot be found by name.
constexpr std::array<std::pair<AdsError, std::string_view>, 8> kErrorNames{{
    {AdsError::Internal, "Internal"},
    {AdsError::InvalidArgument, "InvalidArgument"},
    {AdsError::NotInitialized, "NotInitialized"},
    {AdsError::NoFill, "NoFill"},
    {AdsError::Timeout, "Timeout"},
    {AdsError::NotReady, "NotReady"},
    {AdsError::AlreadyShowing, "AlreadyShowing"},
    {AdsError::PlaybackError, "PlaybackError"},
}};

} // namespace

std::string_view nameOf(AdsError error) {
    for (auto& [e, name] : kErrorNames)
        if (e == error) return name;
    return "Internal";
}

std::string_view nameOf(ShowCompletionState state) {
    switch (state) {
    case ShowCompletionState::Skipped:
        return "Skipped";
    case ShowCompletionState::Completed:
        return "Completed";
    case ShowCompletionState::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

std::optional<AdsError> adsErrorNamed(std::string_view name) {
    for (auto& [e, n] : kErrorNames)
        if (n == name) return e;
    return std::nullopt;
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) out += ch;
    return out;
}

} // namespace hh
