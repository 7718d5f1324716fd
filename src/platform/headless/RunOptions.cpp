/*
 * Turns the command line into a checked RunOptions, or into the message for the first problem
 * found. The one option with two values is taken out first, the shared argument parser splits the
 * rest by the table, and then each option is read and the combinations are checked. The order
 * matters: --attract and the drawing options switch other settings on, which later defaults and
 * checks rely on. Key, UI and watch scripts are parsed here only to refuse bad ones early; their
 * text is stored, and KeyScriptInput and HeadlessScripts parse it again for the run.
 */
#include "platform/headless/RunOptions.hpp"

#include "platform/headless/Arguments.hpp"
#include "platform/headless/UiScript.hpp"
#include "platform/headless/Watch.hpp"
#include "platform/input/KeyScript.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

#include <unistd.h>

namespace hh {

// Plain text that nothing ties to the code: a change to kOptions, to a limit in parse or to
// ExitCode has to be repeated here by hand.
const char* const kUsage =
    "usage: hillhaul [--scene NAME | --scene-file PATH] [--size WxH] [--gles] [--data-dir DIR]\n"
    "                [--touch] [--dev]    start the game in a window (headless without a display)\n"
    "       hillhaul --headless (--scene NAME | --scene-file PATH) [--frames N]\n"
    "                [--frame-time S] [--data-dir DIR] [--keys SCRIPT] [--trace OBJECT]\n"
    "                [--ui SCRIPT] [--watch WATCH]... [--autodrive] [--record FILE]\n"
    "                [--screenshot FILE.png] [--screenshot-every K DIR] [--size WxH] [--gles]\n"
    "                [--stats] [--chart FILE.png] [--touch] [--dev]\n"
    "       hillhaul --attract DIR [--frames N] [--size WxH] [--gles] [--data-dir DIR]\n"
    "                [--trace OBJECT] [--watch WATCH]... [--stats]\n"
    "                                     the attract demo, headless: menus, garage, a drive\n"
    "       hillhaul prefs list | get KEY | set KEY int|float|string VALUE | erase\n"
    "                [--data-dir DIR]\n"
    "       hillhaul [prefs] --help          this text (or the prefs command's)\n"
    "  Options take their value as --opt VALUE or --opt=VALUE, each at most once but --watch.\n"
    "  The window: Escape pauses a level; closing the window or Ctrl+Q ends the game.\n"
    "  --keys takes key presses by frame, e.g. \"30:H 60:E\" or \"10-90:Up\", tilts in g,\n"
    "    e.g. \"120:tilt:0.3,-0.9,0\" (from that frame on), the window's focus lost and back,\n"
    "    \"200:focus:off 260:focus:on\", and the window closed, \"300:close\".\n"
    "  --ui takes steps by frame: \"F:click:OBJECT\" clicks its Button (flips its Toggle, taps\n"
    "    its Slider), \"F:set:OBJECT:VALUE\" sets its Slider or Toggle, \"F:call:Type.Op[:ARG]\"\n"
    "    calls an operation of the first active Type component, \"F-G:drag:X1,Y1>X2,Y2\" drags\n"
    "    a pointer in screen pixels, \"F-G:hold:OBJECT\" holds a pointer on its middle from\n"
    "    frame F to G (a pedal), \"F:tilt:X,Y,Z\" sets the accelerometer (g).\n"
    "  --watch (repeatable) prints a value when it changes: OBJECT/Type.field, Type.field,\n"
    "    time.scale, scene, overlay, accelerometer or prefs.KEY (a saved value).\n"
    "  --autodrive drives the scene's course and prints a closing 'result:' line.\n"
    "  --record writes the run's mixed sound to FILE (.ogg, .flac or .wav).\n"
    "  --screenshot renders the last frame (default 1280x720, OpenGL ES 3.0 with --gles).\n"
    "  --screenshot-every K DIR renders every K-th frame as DIR/frame-NNNNN.png (NNNNN the\n"
    "    frame's number; DIR is made).\n"
    "  --attract DIR clicks through the splash, the menus and the garage into the first level,\n"
    "    where the autopilot drives to the finish, and writes pictures of the way into DIR as\n"
    "    NN-WHAT.png (prints 'screenshots: DIR'); on a fresh progress store unless --data-dir.\n"
    "    Without a display, hillhaul with no scene runs it into a new folder under the temp dir.\n"
    "  --frame-time S sets the real seconds per headless frame (default 1/60); --data-dir DIR\n"
    "    the folder of the saved progress; --trace OBJECT prints where OBJECT (a name or a tag)\n"
    "    is and how fast it moves once a second.\n"
    "  Exit codes: 0 done, 1 a write not saved, 2 wrong arguments, 3 a scene that cannot be\n"
    "    loaded, 4 --record failed, 5 a picture not drawn or written, 6 the attract demo stuck;\n"
    "    129, 130, 143: SIGHUP, SIGINT (Ctrl+C), SIGTERM ended the run, its ends written.\n"
    "  --stats prints the startup, frame times (logic and drawing), draw calls and peak\n"
    "    memory at the end; with --screenshot it draws every frame, not only the last.\n"
    "  --chart writes the run's chart (speed, fuel and height over the distance) at the end.\n"
    "  --touch runs the game as on a touch screen: the levels show their on-screen wheel,\n"
    "    pedals and buttons (the pointer drives them; the keyboard then does not steer).\n"
    "  --dev turns the main menu's developer keys on: H erases all saved progress, E adds\n"
    "    14000 coins. Without it both keys do nothing.\n";

namespace {

// The flag says whether the option takes a value. --screenshot-every is not in the table because
// it takes two. The array's size must follow its rows: a row too many does not compile, and a size
// too large leaves empty names that optionNames would hand out.
constexpr std::array<OptionRule, 20> kOptions = {{
    {"--screenshot", true}, {"--size", true},     {"--gles", false},      {"--record", true},
    {"--headless", false},  {"--scene", true},    {"--scene-file", true}, {"--frames", true},
    {"--frame-time", true}, {"--data-dir", true}, {"--keys", true},       {"--trace", true},
    {"--ui", true},         {"--watch", true},    {"--autodrive", false}, {"--stats", false},
    {"--attract", true},    {"--chart", true},    {"--touch", false},     {"--dev", false},
}};
constexpr std::array<std::string_view, 1> kRepeatable = {"--watch"};

// The whole text must be the number; from_chars neither skips blanks nor throws.
template <class T> bool parseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // "30f" gives 30 but leaves p on the f, and "1.5" read as a whole number stops at the point;
    // both are refused. An empty text fails through ec.
    return ec == std::errc() && p == s.data() + s.size();
}

constexpr std::string_view kEvery = "--screenshot-every";

/// Takes `--screenshot-every K DIR` (or `--screenshot-every=K DIR`) out of `args`, the one
/// option with two values, into `o`.
Status takeScreenshotEvery(std::vector<std::string>& args, RunOptions& o) {
    bool given = false;
    // Stops at "--", after which everything is a plain word. The loop header has no step: after an
    // erase the next argument already stands at i, so only the skipping branch moves on.
    for (std::size_t i = 0; i < args.size() && args[i] != "--";) {
        const std::string& arg = args[i];
        // The "=" is part of the test, so a longer option name that merely begins the same way is
        // left for the argument parser to judge.
        const bool joined = arg.starts_with(std::string(kEvery) + "=");
        if (arg != kEvery && !joined) {
            ++i;
            continue;
        }
        if (given) return Status::failure(std::string(kEvery) + " is given more than once");
        given = true;
        // How many arguments belong to the option after its own: only DIR when K is joined with
        // "=", else K and DIR.
        const std::size_t needed = joined ? 1 : 2;
        // With "--screenshot-every 10" alone, i is 0 and needed is 2, which is not below the size
        // of 2, so DIR is missing. The check has to come before args[i + 1] and args[i + needed]
        // are read.
        if (i + needed >= args.size())
            return Status::failure(std::string(kEvery) + " needs K and DIR");
        const std::string k = joined ? arg.substr(kEvery.size() + 1) : args[i + 1];
        const std::string dir = args[i + needed];
        // parseNumber writes straight into the option, but a value below 1 ends the parse, so a
        // screenshotEvery above 0 means the option was given and is valid.
        if (!parseNumber(k, o.screenshotEvery) || o.screenshotEvery < 1)
            return Status::failure(std::string(kEvery) +
                                   " takes a whole number of frames from 1, not '" + k + "'");
        // Catches a forgotten DIR, where the next option would be taken as the folder:
        // "--screenshot-every 5 --gles".
        if (dir.empty() || dir.starts_with("--"))
            return Status::failure(std::string(kEvery) + " needs a folder after K");
        o.screenshotDir = dir;
        // Removes the option with its values, needed + 1 arguments in all. This must stay last,
        // because arg refers into args and is not valid after the erase.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + needed + 1));
    }
    return {};
}

/// Why the chart could not be written at `file`, found before the run: a name that is not
/// a .png, a folder, or a place whose folder is missing or not writable.
Status chartPathProblem(const std::string& file) {
    const std::filesystem::path path(file);
    // The comparison is exact, so "chart.PNG" is refused too.
    if (path.extension() != ".png")
        return Status::failure("--chart writes a .png file, not '" + file + "'");
    std::error_code e;
    // With an error_code these calls do not throw; a path that cannot be looked up counts as no
    // folder.
    if (std::filesystem::is_directory(path, e))
        return Status::failure("--chart: '" + file + "' is a folder");
    // A bare "chart.png" has an empty parent path, which would not pass as a folder, so the
    // current one stands in for it.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, e))
        return Status::failure("--chart: the folder '" + folder.string() + "' does not exist");
    if (::access(folder.c_str(), W_OK) != 0)
        return Status::failure("--chart: the folder '" + folder.string() + "' is not writable");
    return {};
}

} // namespace

std::vector<std::string_view> RunOptions::optionNames() {
    // Added by hand, since this option is not in the table.
    std::vector<std::string_view> names{kEvery};
    for (const OptionRule& rule : kOptions)
        names.push_back(rule.name);
    return names;
}

Result<RunOptions> RunOptions::parse(const std::vector<std::string>& given) {
    using Out = Result<RunOptions>;
    RunOptions o;
    std::vector<std::string> args = given;
    // Looked for before anything is taken out, so "--screenshot-every --help" is not refused for
    // its missing values. A --help after "--" is a plain word and does not count.
    const bool help = std::any_of(args.begin(), std::find(args.begin(), args.end(), "--"),
                                  [](const std::string& a) { return a == "--help" || a == "-h"; });
    // Has to run before Arguments::parse, whose table does not have this option.
    if (!help)
        if (Status every = takeScreenshotEvery(args, o); !every) return Out::failure(every.error());
    auto parsed = Arguments::parse(args, kOptions, kRepeatable);
    if (!parsed) return Out::failure(parsed.error());
    const Arguments& a = parsed.value();
    // Returns before any value is checked, so "--help --frames x" still gives the help.
    if (a.help) {
        o.help = true;
        return o;
    }
    if (!a.words.empty()) return Out::failure("unknown argument '" + a.words.front() + "'");
    o.headless = a.has("--headless");
    // An empty value, as in "--scene=", counts as not given, since the checks further down ask
    // only whether the text is empty.
    if (const std::string* v = a.value("--scene")) o.scene = *v;
    if (const std::string* v = a.value("--scene-file")) o.sceneFile = *v;
    o.autodrive = a.has("--autodrive");
    o.stats = a.has("--stats");
    o.touch = a.has("--touch");
    o.dev = a.has("--dev");
    if (const std::string* v = a.value("--attract")) {
        if (v->empty()) return Out::failure("--attract needs a folder");
        // Asks the arguments and not o, because o.autodrive is switched on for this mode just
        // below and further options have not been read yet.
        for (std::string_view taken : {"--autodrive", "--keys", "--ui", "--screenshot", "--scene",
                                       "--scene-file", "--record"})
            if (a.has(taken))
                return Out::failure("--attract drives the menus and the truck itself and starts "
                                    "at the first scene: it takes no " +
                                    std::string(taken));
        // a.has cannot answer for this option: it was taken out of the arguments before they were
        // parsed.
        if (o.screenshotEvery > 0)
            return Out::failure("--attract takes no --screenshot-every: it keeps its own "
                                "pictures");
        o.attractDir = *v;
        o.headless = true;
        // Set before the frame defaults below, so the demo gets the autopilot's frames plus those
        // for its menus.
        o.autodrive = true;
    }
    if (o.autodrive) o.frames = kAutodriveFrames;
    if (!o.attractDir.empty()) o.frames += kAttractMenuFrames;
    // Read after the defaults, so a given count replaces them: with --attract, "--frames 500"
    // means 500 in all, menus included. 0 is allowed.
    if (const std::string* v = a.value("--frames")) {
        if (!parseNumber(*v, o.frames) || o.frames < 0)
            return Out::failure("--frames takes a whole number from 0, not '" + *v + "'");
    }
    if (const std::string* v = a.value("--frame-time")) {
        // The comparison also refuses NaN.
        if (!parseNumber(*v, o.frameTime) || !(o.frameTime > 0 && o.frameTime <= 1))
            return Out::failure("--frame-time takes seconds above 0 and at most 1, not '" + *v +
                                "'");
    }
    if (const std::string* v = a.value("--data-dir")) o.dataDir = *v;
    if (const std::string* v = a.value("--keys")) {
        auto script = KeyScript::parse(*v);
        // Only the check is wanted here; the parsed script is dropped and its text kept.
        if (!script) return Out::failure("--keys: " + script.error());
        o.keys = *v;
    }
    if (const std::string* v = a.value("--trace")) o.trace = *v;
    if (const std::string* v = a.value("--record")) {
        // The extension comes with its dot and is compared exactly, so "run.WAV" is refused.
        std::string ext = std::filesystem::path(*v).extension().string();
        if (ext != ".ogg" && ext != ".flac" && ext != ".wav")
            return Out::failure("--record writes .ogg, .flac or .wav, not '" + *v + "'");
        o.record = *v;
    }
    if (const std::string* v = a.value("--screenshot")) {
        if (std::filesystem::path(*v).extension() != ".png")
            return Out::failure("--screenshot writes a .png file, not '" + *v + "'");
        o.screenshot = *v;
    }
    if (const std::string* v = a.value("--chart")) {
        if (Status where = chartPathProblem(*v); !where) return Out::failure(where.error());
        o.chart = *v;
    }
    if (const std::string* v = a.value("--size")) {
        // For "1280x720" x is 4: the width is read from the 4 characters before it and the height
        // from 5 on. The split is at the first x, so "1x2x3" fails on the height "2x3".
        auto x = v->find('x');
        if (x == std::string::npos || !parseNumber(v->substr(0, x), o.width) ||
            !parseNumber(v->substr(x + 1), o.height) || o.width < 1 || o.height < 1 ||
            o.width > 8192 || o.height > 8192)
            return Out::failure("--size takes WIDTHxHEIGHT in pixels (1 to 8192), not '" + *v +
                                "'");
    }
    o.gles = a.has("--gles");
    // A run that draws frames offscreen is a headless run.
    const bool draws = !o.screenshot.empty() || o.screenshotEvery > 0 || !o.attractDir.empty();
    // Lets --screenshot work without --headless. It has to be settled before the checks below,
    // which treat headless and window runs differently.
    if (draws) o.headless = true;
    // Without pictures a headless run has nothing that a size or --gles could apply to, so they
    // are refused instead of being ignored.
    if (o.headless && !draws && (a.has("--size") || o.gles))
        return Out::failure("--size and --gles go with --screenshot, --screenshot-every or a "
                            "window");
    if (const std::string* v = a.value("--ui")) {
        auto script = UiScript::parse(*v);
        if (!script) return Out::failure("--ui: " + script.error());
        o.ui = *v;
    }
    // The one option that may repeat. Each text is checked and kept in the order given.
    for (const std::string& v : a.values("--watch")) {
        auto watch = Watch::parse(v);
        if (!watch) return Out::failure("--watch " + watch.error());
        o.watches.push_back(v);
    }

    // Applies also when a drawing option made the run headless. The demo is exempt because it
    // starts at the first scene by itself.
    if (o.headless && o.scene.empty() && o.sceneFile.empty() && o.attractDir.empty())
        return Out::failure("--headless needs --scene NAME or --scene-file PATH");
    // --attract sets autodrive too, but it has already refused --keys above with a message of its
    // own.
    if (o.autodrive && !o.keys.empty()) return Out::failure("give --keys or --autodrive, not both");
    if (!o.scene.empty() && !o.sceneFile.empty())
        return Out::failure("give --scene or --scene-file, not both");
    static constexpr std::array<std::string_view, 7> kWindowOptions = {
        "--scene", "--scene-file", "--size", "--gles", "--data-dir", "--touch", "--dev"};
    // Names the first option given that a window does not take, such as --stats. The drawing
    // options do not end up here, since they have made the run headless. A new window option must
    // be added to the list, the message and the usage text.
    if (!o.headless)
        for (const auto& [name, value] : a.options)
            if (std::find(kWindowOptions.begin(), kWindowOptions.end(), name) ==
                kWindowOptions.end())
                return Out::failure("these options go with --headless: " + name +
                                    " (a window takes --scene, --scene-file, --size, --gles, "
                                    "--data-dir, --touch and --dev)");
    return o;
}

} // namespace hh
