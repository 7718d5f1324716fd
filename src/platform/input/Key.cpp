/*
 * Maps keys to names and back through one table whose positions are the enum values. A name is
 * found by scanning the table without regard to case.
 */
#include "platform/input/Key.hpp"

#include <array>
#include <cctype>
#include <string>

namespace hh {

namespace {
// The order must follow Key: Digit0 is 26, so "0" sits at index 26. Leaving a name out would shift
// the later ones and leave an empty last entry that an empty name would match.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kNames = {
    "A",   "B",         "C",          "D",           "E",
    "F",   "G",         "H",          "I",           "J",
    "K",   "L",         "M",          "N",           "O",
    "P",   "Q",         "R",          "S",           "T",
    "U",   "V",         "W",          "X",           "Y",
    "Z",   "0",         "1",          "2",           "3",
    "4",   "5",         "6",          "7",           "8",
    "9",   "Space",     "Enter",      "Escape",      "Backspace",
    "Tab", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "Up",  "Down",      "Left",       "Right"};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative values other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (sameIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

} // namespace hh
