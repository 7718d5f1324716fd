/*
 * Carries out one prefs command on the preference file. The arguments are split and checked first,
 * then the value of a set is parsed, and only after that is the store opened, so a mistyped
 * command does not reach the file. Results go to out and problems to err, each path ending in an
 * exit code, so a script can read out alone.
 */
#include "platform/headless/PrefsCommand.hpp"

#include "platform/headless/Arguments.hpp"
#include "platform/headless/PrefsListing.hpp"
#include "platform/prefs/DataFolder.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/prefs/PreferenceValue.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace hh {

namespace {

constexpr ExitCode kDone = ExitCode::Done;
constexpr ExitCode kFailed = ExitCode::NotSaved;
constexpr ExitCode kBadArguments = ExitCode::WrongArguments;

constexpr std::string_view kUsage =
    "usage: hillhaul prefs COMMAND [--data-dir DIR]    (or --data-dir=DIR)\n"
    "  list                             every saved key, sorted, one per line:\n"
    "                                   KEY<TAB>KIND<TAB>VALUE, with \\\\ \\t \\n \\r \\xHH "
    "escapes\n"
    "  get KEY                          the value saved under KEY\n"
    "  set KEY int|float|string VALUE   saves VALUE under KEY with that kind\n"
    "  erase                            removes every saved key\n"
    "The data folder is DIR, else $HILLHAUL_DATA_DIR, else $XDG_DATA_HOME/hillhaul,\n"
    "else ~/.local/share/hillhaul. After -- every argument is a word (a key or value\n"
    "that starts with a dash). --help or -h prints this text.\n";

constexpr std::array<OptionRule, 1> kOptions = {{{"--data-dir", true}}};

// Prints the problem before the usage text and returns the code, so a caller can report and leave
// in one statement.
ExitCode usageError(std::ostream& err, std::string_view problem) {
    err << "hillhaul prefs: " << problem << "\n" << kUsage;
    return kBadArguments;
}

// Parsing is strict: the whole text must be the number, or the value is refused.
Result<PreferenceValue> parseInt(std::string_view text) {
    using Out = Result<PreferenceValue>;
    int value = 0;
    // from_chars takes no leading blank or plus sign and stops at the first character that does
    // not fit: "12x" gives 12 with end on the x, which the second check refuses.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Range is tested first because such a text is still a number: "2147483648" gets the range
    // message, not "not a whole number".
    if (ec == std::errc::result_out_of_range) {
        return Out::failure("int value '" + std::string(text) +
                            "' is outside the 32-bit range -2147483648..2147483647");
    }
    if (ec != std::errc() || end != text.data() + text.size()) {
        return Out::failure("int value '" + std::string(text) + "' is not a whole number");
    }
    return PreferenceValue(value);
}

Result<PreferenceValue> parseFloat(std::string_view text) {
    using Out = Result<PreferenceValue>;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        return Out::failure("float value '" + std::string(text) + "' is outside the float range");
    }
    // An empty text fails through ec, and "1.5kg" through end, which stops at the k.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return Out::failure("float value '" + std::string(text) + "' is not a number");
    }
    // from_chars reads "inf" and "nan" as floats without an error, so they need a test of their
    // own.
    if (!std::isfinite(value)) {
        // The game has no use for infinities or NaN; they would only break what reads them.
        return Out::failure("float value '" + std::string(text) + "' is not a finite number");
    }
    return PreferenceValue(value);
}

// The value `set` is to write, parsed in full before the store is opened.
Result<PreferenceValue> parseValue(std::string_view kind, std::string_view text) {
    if (kind == "int") return parseInt(text);
    if (kind == "float") return parseFloat(text);
    // Any text is a valid string, the empty one included, so this kind cannot fail.
    if (kind == "string") return PreferenceValue(std::in_place_type<std::string>, text);
    return Result<PreferenceValue>::failure("unknown kind '" + std::string(kind) +
                                            "' (int, float or string)");
}

Status write(PreferenceStore& store, std::string_view key, const PreferenceValue& value) {
    // get_if gives null unless the value holds that type, so the type chosen by parseValue picks
    // the write; after int and float only the string is left.
    if (const int* i = std::get_if<int>(&value)) return store.writeInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) return store.writeFloat(key, *f);
    return store.writeString(key, std::get<std::string>(value));
}

// A write that did not reach the file is a failure of the command; the store has said why.
ExitCode finished(const Status& saved, std::ostream& err) {
    if (saved) return kDone;
    err << "hillhaul prefs: " << saved.error() << "\n";
    return kFailed;
}

} // namespace

ExitCode runPrefsCommand(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err) {
    const auto parsed = Arguments::parse(args, kOptions);
    if (!parsed) return usageError(err, parsed.error());
    const std::vector<std::string>& words = parsed.value().words;
    // Help is looked at before the command is checked, so it works with no command at all. The
    // word help counts only in first place: "get help" looks up a key named help.
    if (parsed.value().help || (!words.empty() && words[0] == "help")) {
        out << kUsage;
        return kDone;
    }
    if (words.empty()) return usageError(err, "no command given");

    const std::string_view command = words[0];
    // The counts include the command itself: set KEY KIND VALUE makes 4 words. Past this check
    // words[1] to words[3] can be read for set, and words[1] for get.
    const bool known =
        (command == "list" && words.size() == 1) || (command == "get" && words.size() == 2) ||
        (command == "set" && words.size() == 4) || (command == "erase" && words.size() == 1);
    if (!known) {
        // Tells a known command with a wrong count ("get" alone) from a word that is no command
        // ("fetch").
        const bool isCommand =
            command == "list" || command == "get" || command == "set" || command == "erase";
        return usageError(err, isCommand
                                   ? "wrong number of arguments for '" + std::string(command) + "'"
                                   : "unknown command '" + std::string(command) + "'");
    }
    // A refused value leaves no trace: it is checked before the store is even opened.
    Result<PreferenceValue> value = PreferenceValue(0);
    if (command == "set") {
        const std::string_view kind = words[2];
        // parseValue refuses an unknown kind too, but here it is a usage error and prints the
        // usage text; a bad value below gets one line only.
        if (kind != "int" && kind != "float" && kind != "string") {
            return usageError(err,
                              "unknown kind '" + std::string(kind) + "' (int, float or string)");
        }
        value = parseValue(kind, words[3]);
        if (!value) {
            err << "hillhaul prefs: " << value.error() << "; nothing was written\n";
            return kBadArguments;
        }
    }

    std::optional<std::filesystem::path> dataDir;
    // Without the option dataDir stays empty, which leaves the choice of folder to dataFolder.
    if (const std::string* dir = parsed.value().value("--data-dir")) dataDir = *dir;
    const std::filesystem::path file = dataFolder(dataDir) / kPreferenceFileName;
    // A file that can be read but not written is listed as it stands; writes to it fail.
    PreferenceStore store = PreferenceStore::openFile(file);
    // A store without a file path could not use the file; list and get stop here as well, not only
    // the writes.
    if (store.file().empty()) {
        err << "hillhaul prefs: cannot use preference file '" << file.string() << "' ("
            << store.whyNotSaved() << ")\n";
        return kFailed;
    }

    if (command == "list") {
        for (const PreferenceStore::Entry& entry : store.entries())
            out << listingLine(entry) << '\n';
        return kDone;
    }
    if (command == "get") {
        // The entries are kept in a local so that begin, end and the iterator found belong to one
        // vector, which lives until the value is printed.
        const std::vector<PreferenceStore::Entry> entries = store.entries();
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const auto& entry) { return entry.key == words[1]; });
        // A missing key prints nothing to out and fails, while a key saved with an empty string
        // prints an empty line and succeeds.
        if (it == entries.end()) {
            err << "hillhaul prefs: no key '" << words[1] << "' in '" << file.string() << "'\n";
            return kFailed;
        }
        out << valueText(*it) << '\n';
        return kDone;
    }
    if (command == "set") return finished(write(store, words[1], value.value()), err);
    // Only erase can get here: known let four commands through, and the other three have returned.
    return finished(store.eraseAll(), err);
}

} // namespace hh
