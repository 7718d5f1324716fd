/*
 * Splits a command line into options and plain words according to the rules a command supplies.
 * Parsing goes once from left to right and stops at the first argument that breaks a rule,
 * returning a message instead of a partial result. The lookups then read the two maps that parsing
 * filled.
 */
#include "platform/headless/Arguments.hpp"

#include <algorithm>

namespace hh {

namespace {

// "-x" and "--x" are options; "-" alone, "-5" and "-.5" are words.
bool looksLikeOption(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-') return false;
    const char next = arg[1];
    return next != '.' && (next < '0' || next > '9');
}

} // namespace

const std::string* Arguments::value(std::string_view name) const {
    // A flag that was given yields a pointer to an empty string, so test for null, not for
    // emptiness. The pointer refers into options.
    const auto it = options.find(name);
    return it == options.end() ? nullptr : &it->second;
}

std::vector<std::string> Arguments::values(std::string_view name) const {
    // Only options named repeatable are stored here; others yield an empty list even when given.
    const auto it = repeated.find(name);
    return it == repeated.end() ? std::vector<std::string>{} : it->second;
}

Result<Arguments> Arguments::parse(const std::vector<std::string>& args,
                                   std::span<const OptionRule> known,
                                   std::span<const std::string_view> repeatable) {
    using Out = Result<Arguments>;
    Arguments parsed;
    bool onlyWords = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyWords || !looksLikeOption(arg)) {
            parsed.words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyWords = true;
            continue;
        }
        // Returns at once, so arguments after it are not checked.
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            return parsed;
        }
        // Only the first '=' splits: "--name=a=b" has the value "a=b". Without one, substr takes
        // the whole argument.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const auto rule = std::find_if(known.begin(), known.end(),
                                       [&](const OptionRule& r) { return r.name == name; });
        if (rule == known.end()) return Out::failure("unknown argument '" + arg + "'");
        const bool repeats =
            std::find(repeatable.begin(), repeatable.end(), name) != repeatable.end();
        if (parsed.has(name) && !repeats) return Out::failure(name + " is given more than once");
        std::string value;
        if (!rule->takesValue) {
            if (equals != std::string::npos) return Out::failure(name + " takes no value");
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !looksLikeOption(args[i + 1])) {
            value = args[++i];
        }
        if (rule->takesValue && value.empty()) return Out::failure(name + " needs a value");
        // Copied before the move below. emplace leaves an existing entry alone, so options keeps
        // the first value.
        if (repeats) parsed.repeated[name].push_back(value);
        parsed.options.emplace(name, std::move(value));
    }
    return parsed;
}

} // namespace hh
