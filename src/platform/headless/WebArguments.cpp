/*
 * Translates a page's query into command-line arguments, checks each name against the page's own
 * list, and hands the result to the desktop option parser. Names are checked before parsing, so an
 * option meant for the desktop gets a message of its own.
 */
#include "platform/headless/WebArguments.hpp"

#include <algorithm>

namespace hh {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in one pass, so decoded text is not decoded again: "%2541" becomes "%41", not "A".
std::string formDecoded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            // Both digits must lie inside the text, so a trailing "%4" is copied as written. "%41"
            // gives 4 * 16 + 1 = 65, the letter A.
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 &&
                   hexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool isPageOption(std::string_view name) {
    return std::find(WebArguments::kPageOptions.begin(), WebArguments::kPageOptions.end(), name) !=
           WebArguments::kPageOptions.end();
}

/// Why the page does not take the option `name`.
std::string refusal(const std::string& name) {
    const std::string offered =
        "the page takes --scene, --ui, --watch, --trace, --autodrive, --stats and --touch";
    if (name == "--data-dir")
        return "--data-dir: the page keeps its progress in the browser's storage; " + offered;
    const auto known = RunOptions::optionNames();
    if (name == "--help" || std::find(known.begin(), known.end(), name) != known.end())
        return name + " is for the desktop game: " + offered;
    // Drops the "--" that fromQuery() puts before every name, so the message shows the parameter
    // as the page wrote it.
    return "unknown option '" + name.substr(2) + "': " + offered;
}

} // namespace

std::vector<std::string> WebArguments::fromQuery(std::string_view query) {
    if (query.starts_with('?')) query.remove_prefix(1);
    query = query.substr(0, query.find('#'));
    std::vector<std::string> args;
    while (!query.empty()) {
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view part = query.substr(0, end);
        // The last parameter has no '&' after it; the limit keeps the removal from running past
        // the end.
        query.remove_prefix(std::min(end + 1, query.size()));
        if (part.empty()) continue;
        // The split comes before decoding, so an escaped "%26" or "%3D" in a value stays part of
        // it instead of ending it.
        const std::size_t equals = part.find('=');
        std::string arg = "--" + formDecoded(part.substr(0, equals));
        if (equals != std::string_view::npos && equals + 1 < part.size())
            arg += "=" + formDecoded(part.substr(equals + 1));
        args.push_back(std::move(arg));
    }
    return args;
}

Result<RunOptions> WebArguments::parse(std::string_view query, const std::string& startScene) {
    using Out = Result<RunOptions>;
    std::vector<std::string> args = fromQuery(query);
    bool scene = false;
    for (const std::string& arg : args) {
        const std::string name = arg.substr(0, arg.find('='));
        // Also refuses a `headless` in the query, so the one added below is the only one.
        if (!isPageOption(name)) return Out::failure(refusal(name));
        scene = scene || name == "--scene";
    }
    // The scripts of a page are those of a headless run, which starts at a scene it names.
    args.insert(args.begin(), "--headless");
    if (!scene) args.push_back("--scene=" + startScene);
    auto parsed = RunOptions::parse(args);
    if (!parsed) return parsed;
    RunOptions options = std::move(parsed.value());
    // Set back only after parsing, which needed the flag to apply the rules of a headless run.
    options.headless = false;
    return options;
}

} // namespace hh
