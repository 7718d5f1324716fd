#pragma once

#include "platform/core/Result.hpp"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

/// One option a command takes: `--name VALUE` / `--name=VALUE`, or a flag `--name`.
struct OptionRule {
    std::string_view name; ///< with its dashes, e.g. "--frames"
    bool takesValue;
};

/// A command line split into options and the other words, by one set of rules for every
/// command: `--opt VALUE` and `--opt=VALUE` alike; each option at most once; `--help` or `-h`
/// anywhere asks for the usage (an option the command names repeatable may come again); after `--`
/// every argument is a word. Words that start with a dash and a digit (`-5`, `-1.5`) are words, so
/// negative numbers need no `--`; a value that looks like an option must be given as `--opt=VALUE`.
struct Arguments {
    bool help = false;
    std::map<std::string, std::string, std::less<>> options; ///< by name; "" for a flag
    std::vector<std::string> words;                          ///< in their order
    /// Every value of each repeatable option given, in their order (`options` holds the first).
    std::map<std::string, std::vector<std::string>, std::less<>> repeated;

    /// Whether the option was given.
    bool has(std::string_view name) const { return options.contains(name); }
    /// The option's value; nullptr when it was not given.
    const std::string* value(std::string_view name) const;

    /// Every value given for a repeatable option, in order.
    std::vector<std::string> values(std::string_view name) const;

    /// Splits `args` (without the program name); a refused argument gives a message naming it.
    /// The options named in `repeatable` may be given more than once.
    static Result<Arguments> parse(const std::vector<std::string>& args,
                                   std::span<const OptionRule> known,
                                   std::span<const std::string_view> repeatable = {});
};

} // namespace hh
