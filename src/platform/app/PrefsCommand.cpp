/*
 * Carries out the prefs command: it lists, reads, writes or erases saved preferences and returns
 * an exit code. parseRequest first takes the data folder option out of the arguments; the
 * remaining words are then checked for command, count and value, and only after that is the store
 * opened. A request refused by these checks therefore never reaches the store. Results go to the
 * out stream and problems to err, while the parsers hand back an empty optional and leave the
 * reason in problem.
 */
#include "platform/app/PrefsCommand.hpp"

#include "platform/prefs/DataFolder.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/prefs/PreferenceValue.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace hh {

namespace {

constexpr int kDone = 0;
// The request was well formed but could not be met: the store was unusable or the key was not
// there. kBadArguments is for a command line that was refused.
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

constexpr std::string_view kUsage =
    "usage: hillhaul prefs COMMAND [--data-dir DIR]\n"
    "  list                             every saved key as \"key kind value\", sorted by key\n"
    "  get KEY                          the value saved under KEY\n"
    "  set KEY int|float|string VALUE   saves VALUE under KEY with that kind\n"
    "  erase                            removes every saved key\n"
    "The data folder is DIR, else $HILLHAUL_DATA_DIR, else $XDG_DATA_HOME/hillhaul,\n"
    "else ~/.local/share/hillhaul.\n";

constexpr std::string_view kDataDirOption = "--data-dir";

/// What the command line asks for, once the data folder option is taken out.
struct Request {
    // Empty when the option was not given; dataFolder then chooses the folder.
    std::optional<std::filesystem::path> dataDir;
    // These are views into the argument strings, so the arguments must outlive the request.
    std::vector<std::string_view> words;
};

// Returns the exit code as well, so a caller can report and leave in one statement.
int usageError(std::ostream& err, std::string_view problem) {
    err << "hillhaul prefs: " << problem << "\n" << kUsage;
    return kBadArguments;
}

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

// The shortest text that reads back as the same float.
std::string floatText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the text is built from the two pointers. The buffer
    // leaves room to spare: a long case such as -1.1754944e-38 takes 14 characters.
    return std::string(text, result.ptr);
}

std::string valueText(const PreferenceStore::Entry& entry) {
    switch (entry.kind) {
    case PreferenceStore::Kind::Int:
        return std::to_string(entry.i);
    case PreferenceStore::Kind::Float:
        return floatText(entry.f);
    case PreferenceStore::Kind::String:
        return entry.s;
    }
    return {};
}

// Parsing is strict: the whole text must be the number, or the value is refused.
std::optional<int> parseInt(std::string_view text, std::string& problem) {
    int value = 0;
    // from_chars takes a leading minus but neither a plus nor blanks. For "12x" it reads 12 and
    // stops at the x, so end falls short of the text's end and the value is refused; "+5" and an
    // empty text fail outright.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the general error below, which would otherwise call 3000000000 not a whole
    // number.
    if (ec == std::errc::result_out_of_range) {
        problem = "int value '" + std::string(text) +
                  "' is outside the 32-bit range -2147483648..2147483647";
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        problem = "int value '" + std::string(text) + "' is not a whole number";
    } else {
        return value;
    }
    return std::nullopt;
}

std::optional<float> parseFloat(std::string_view text, std::string& problem) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        problem = "float value '" + std::string(text) + "' is outside the float range";
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        problem = "float value '" + std::string(text) + "' is not a number";
    } else if (!std::isfinite(value)) {
        // The game has no use for infinities or NaN; they would only break what reads them.
        problem = "float value '" + std::string(text) + "' is not a finite number";
    } else {
        return value;
    }
    return std::nullopt;
}

// Separates the data folder from the command words, wherever the option stands: get --data-dir D K
// gives the words get and K with the folder D. Other arguments are kept as words even if they
// start with a dash, which lets set K int -5 through.
std::optional<Request> parseRequest(const std::vector<std::string>& args, std::string& problem) {
    Request request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::optional<std::string_view> folder;
        if (arg == kDataDirOption) {
            // Checked before ++i below, which would otherwise step past the last argument.
            if (i + 1 == args.size()) {
                problem = "--data-dir needs a folder";
                return std::nullopt;
            }
            folder = args[++i];
        } else if (arg.starts_with(std::string(kDataDirOption) + "=")) {
            // Skips the ten characters of the option name and the equals sign. "--data-dir="
            // leaves an empty folder, which is refused further down.
            folder = arg.substr(kDataDirOption.size() + 1);
        } else {
            request.words.push_back(arg);
            // Skips the folder checks below, so folder holds a value whenever they are reached.
            continue;
        }
        if (request.dataDir) {
            problem = "--data-dir is given twice";
            return std::nullopt;
        }
        if (folder->empty()) {
            problem = "--data-dir needs a folder";
            return std::nullopt;
        }
        request.dataDir = std::filesystem::path(*folder);
    }
    return request;
}

// The value `set` is to write, parsed in full before the store is opened.
std::optional<PreferenceValue> parseValue(std::string_view kind, std::string_view text,
                                          std::string& problem) {
    if (kind == "int") {
        if (auto value = parseInt(text, problem)) return PreferenceValue(*value);
    } else if (kind == "float") {
        if (auto value = parseFloat(text, problem)) return PreferenceValue(*value);
    } else if (kind == "string") {
        // Any text is accepted as a string, the empty one included, and it is copied out of the
        // view into the value.
        return PreferenceValue(std::in_place_type<std::string>, text);
    }
    // Reached after a refused number, with the reason in problem, or for an unknown kind, with
    // problem untouched. The caller rules out unknown kinds beforehand.
    return std::nullopt;
}

void write(PreferenceStore& store, std::string_view key, const PreferenceValue& value) {
    // get_if gives null for a type the value does not hold, so just one of these three writes
    // takes place.
    if (const int* i = std::get_if<int>(&value)) store.writeInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.writeFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) store.writeString(key, *s);
}

} // namespace

int runPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string problem;
    const std::optional<Request> request = parseRequest(args, problem);
    if (!request) return usageError(err, problem);
    const std::vector<std::string_view>& words = request->words;
    if (words.empty()) return usageError(err, "no command given");

    const std::string_view command = words[0];
    // Help is answered before the words are counted, so extra words after it do no harm, and the
    // store is not opened.
    if (command == "help" || command == "--help" || command == "-h") {
        out << kUsage;
        return kDone;
    }
    const bool known =
        (command == "list" && words.size() == 1) || (command == "get" && words.size() == 2) ||
        (command == "set" && words.size() == 4) || (command == "erase" && words.size() == 1);
    if (!known) {
        const bool isCommand =
            command == "list" || command == "get" || command == "set" || command == "erase";
        return usageError(err, isCommand
                                   ? "wrong number of arguments for '" + std::string(command) + "'"
                                   : "unknown command '" + std::string(command) + "'");
    }
    // A refused value leaves no trace: it is checked before the store is even opened.
    std::optional<PreferenceValue> value;
    if (command == "set") {
        const std::string_view kind = words[2];
        if (kind != "int" && kind != "float" && kind != "string") {
            return usageError(err,
                              "unknown kind '" + std::string(kind) + "' (int, float or string)");
        }
        value = parseValue(kind, words[3], problem);
        if (!value) {
            err << "hillhaul prefs: " << problem << "; nothing was written\n";
            return kBadArguments;
        }
    }

    const std::filesystem::path file = dataFolder(request->dataDir) / kPreferenceFileName;
    PreferenceStore store = PreferenceStore::openFile(file);
    // An empty file name after opening is taken to mean that the store could not use the file.
    if (store.file().empty()) {
        err << "hillhaul prefs: cannot use preference file '" << file.string() << "'\n";
        return kFailed;
    }

    if (command == "list") {
        for (const PreferenceStore::Entry& entry : store.entries()) {
            out << entry.key << ' ' << kindName(entry.kind) << ' ' << valueText(entry) << '\n';
        }
        return kDone;
    }
    if (command == "get") {
        // Kept in a variable so that begin and end belong to the same list.
        const std::vector<PreferenceStore::Entry> entries = store.entries();
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const auto& entry) { return entry.key == words[1]; });
        // A missing key prints nothing to out and returns 1, while a saved empty string prints an
        // empty line and returns 0.
        if (it == entries.end()) {
            err << "hillhaul prefs: no key '" << words[1] << "' in '" << file.string() << "'\n";
            return kFailed;
        }
        out << valueText(*it) << '\n';
        return kDone;
    }
    if (command == "set") {
        // The value is present here, because a set whose value was refused has already returned.
        write(store, words[1], *value);
        return kDone;
    }
    // Only erase is left at this point: the other commands have returned, and unknown ones were
    // refused above.
    store.eraseAll();
    return kDone;
}

} // namespace hh
