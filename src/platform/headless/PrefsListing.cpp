/*
 * Writes preference entries as tab-separated lines and reads such lines back. Escaping keeps raw
 * tabs and line ends out of keys and string values, so parseListingLine can split at the tabs
 * first and undo the escapes in each field afterwards. The two directions must change together, or
 * a listed line no longer reads back as its entry.
 */
#include "platform/headless/PrefsListing.hpp"

#include <charconv>
#include <system_error>

namespace hh {

namespace {

constexpr char kSeparator = '\t';
constexpr std::string_view kHex = "0123456789abcdef";

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // char may be signed: as unsigned, bytes from 0x80 up are not below 0x20 and pass
        // unchanged, which keeps UTF-8 text readable.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                out += "\\x";
                // High half first: byte 0x1b gives the digits at 1 and 11, so \x1b.
                out += kHex[byte >> 4];
                out += kHex[byte & 0xf];
            } else {
                out += c;
            }
        }
    }
    return out;
}

int hexDigit(char c) {
    // A digit's place in kHex is its value; A to F are lowered first, so \x1B reads like \x1b.
    const auto at = kHex.find(c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

Result<std::string> unescaped(std::string_view text) {
    using Out = Result<std::string>;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash, which a backslash in last place does not
        // have.
        if (++i == text.size()) return Out::failure("a lone backslash at the end");
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 'x': {
            // A digit past the end counts as -1, so a cut-off "\x4" is refused without reading
            // beyond the text.
            const int high = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0) return Out::failure("\\x needs two hex digits");
            out += static_cast<char>(high * 16 + low);
            // Skips both digits; the loop's own step then moves past the second one.
            i += 2;
            break;
        }
        default:
            return Out::failure("unknown escape '\\" + std::string(1, text[i]) + "'");
        }
    }
    return out;
}

template <class T> bool parseWhole(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string_view kindName(PreferenceStore::Kind kind) {
    switch (kind) {
    case PreferenceStore::Kind::Int:
        return "int";
    case PreferenceStore::Kind::Float:
        return "float";
    case PreferenceStore::Kind::String:
        return "string";
    }
    return "?";
}

std::string valueText(const PreferenceStore::Entry& entry) {
    switch (entry.kind) {
    case PreferenceStore::Kind::Int:
        return std::to_string(entry.i);
    case PreferenceStore::Kind::Float: {
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, entry.f);
        // to_chars writes no closing null, so the end must come from result.ptr.
        return std::string(text, result.ptr);
    }
    case PreferenceStore::Kind::String:
        return entry.s;
    }
    return {};
}

std::string listingLine(const PreferenceStore::Entry& entry) {
    std::string value = valueText(entry);
    // Numbers hold no byte that needs an escape.
    if (entry.kind == PreferenceStore::Kind::String) value = escaped(value);
    return escaped(entry.key) + kSeparator + std::string(kindName(entry.kind)) + kSeparator + value;
}

Result<PreferenceStore::Entry> parseListingLine(std::string_view line) {
    using Out = Result<PreferenceStore::Entry>;
    const std::size_t first = line.find(kSeparator);
    // With no first tab, second is npos too, so the one test below covers both; searching from
    // npos + 1 would start again at 0.
    const std::size_t second =
        first == std::string_view::npos ? first : line.find(kSeparator, first + 1);
    // A third raw tab is refused, since a tab inside a value is written as \t.
    if (second == std::string_view::npos || line.find(kSeparator, second + 1) != line.npos) {
        return Out::failure("a line needs three fields separated by tabs");
    }
    auto key = unescaped(line.substr(0, first));
    if (!key) return Out::failure("key: " + key.error());
    // In "a<TAB>int<TAB>5" the tabs are at 1 and 5, so the kind is the 3 characters from 2.
    const std::string_view kind = line.substr(first + 1, second - first - 1);
    const std::string_view value = line.substr(second + 1);
    // Starts as an int of zero, so the int branch has only the number to fill in.
    PreferenceStore::Entry entry{key.value(), PreferenceStore::Kind::Int, 0, 0.0f, {}};
    if (kind == "int") {
        if (!parseWhole(value, entry.i)) return Out::failure("not an int: " + std::string(value));
    } else if (kind == "float") {
        entry.kind = PreferenceStore::Kind::Float;
        if (!parseWhole(value, entry.f)) return Out::failure("not a float: " + std::string(value));
    } else if (kind == "string") {
        entry.kind = PreferenceStore::Kind::String;
        auto text = unescaped(value);
        if (!text) return Out::failure("value: " + text.error());
        entry.s = std::move(text.value());
    } else {
        return Out::failure("unknown kind '" + std::string(kind) + "'");
    }
    return entry;
}

} // namespace hh
