/*
 * Turns the command line into a RunOptions, or into a failure with a message for the user.
 * Arguments::parse sorts the words by the option table, then each value is converted and checked
 * on its own, and last come the rules between options. Scripts and watches are parsed here to
 * refuse mistakes early, but the options keep only their text. The order of some steps matters,
 * since later values override defaults set earlier and a screenshot switches the run to headless.
 */
#include "platform/app/RunOptions.hpp"

#include "platform/app/Arguments.hpp"
#include "platform/app/UiScript.hpp"
#include "platform/app/Watch.hpp"
#include "platform/input/KeyScript.hpp"

#include <array>
#include <charconv>

namespace hh {

const char* const kUsage =
    "usage: hillhaul                      start the game\n"
    "       hillhaul --headless (--scene NAME | --scene-file PATH) [--frames N]\n"
    "                [--frame-time S] [--data-dir DIR] [--keys SCRIPT] [--trace OBJECT]\n"
    "                [--ui SCRIPT] [--watch WATCH]... [--autodrive] [--record FILE]\n"
    "                [--screenshot FILE.png [--size WxH] [--gles]] [--stats]\n"
    "       hillhaul prefs list | get KEY | set KEY int|float|string VALUE | erase\n"
    "                [--data-dir DIR]\n"
    "       hillhaul [prefs] --help          this text (or the prefs command's)\n"
    "  Options take their value as --opt VALUE or --opt=VALUE, each at most once but --watch.\n"
    "  --keys takes key presses by frame, e.g. \"30:H 60:E\" or \"10-90:Up\", and tilts in g,\n"
    "    e.g. \"120:tilt:0.3,-0.9,0\" (from that frame on).\n"
    "  --ui takes steps by frame: \"F:click:OBJECT\" clicks its Button (flips its Toggle, taps\n"
    "    its Slider), \"F:set:OBJECT:VALUE\" sets its Slider or Toggle, \"F:call:Type.Op[:ARG]\"\n"
    "    calls an operation of the first active Type component, \"F-G:drag:X1,Y1>X2,Y2\" drags\n"
    "    a pointer in screen pixels, \"F:tilt:X,Y,Z\" sets the accelerometer (g).\n"
    "  --watch (repeatable) prints a value when it changes: OBJECT/Type.field, Type.field,\n"
    "    time.scale, scene or overlay.\n"
    "  --autodrive drives the scene's course and prints a closing 'result:' line.\n"
    "  --record writes the run's mixed sound to FILE (.ogg, .flac or .wav).\n"
    "  --screenshot renders the last frame (default 1280x720, OpenGL ES 3.0 with --gles).\n"
    "  --stats prints the startup, frame times (logic and drawing), draw calls and peak\n"
    "    memory at the end; with --screenshot it draws every frame, not only the last.\n";

namespace {

// The flag says whether the option takes a value. The array size has to match the list: too many
// entries do not compile, but too few would leave empty rules at the end.
constexpr std::array<OptionRule, 16> kOptions = {{
    {"--screenshot", true},
    {"--size", true},
    {"--gles", false},
    {"--record", true},
    {"--headless", false},
    {"--scene", true},
    {"--scene-file", true},
    {"--frames", true},
    {"--frame-time", true},
    {"--data-dir", true},
    {"--keys", true},
    {"--trace", true},
    {"--ui", true},
    {"--watch", true},
    {"--autodrive", false},
    {"--stats", false},
}};
constexpr std::array<std::string_view, 1> kRepeatable = {"--watch"};

// The whole text must be the number; from_chars neither skips blanks nor throws.
template <class T> bool parseNumber(const std::string& s, T& out) {
    // For "60x" the number 60 is already stored in out when the comparison of p refuses the text,
    // so a caller must not use out after a false result.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

} // namespace

Result<RunOptions> RunOptions::parse(const std::vector<std::string>& args) {
    using Out = Result<RunOptions>;
    auto parsed = Arguments::parse(args, kOptions, kRepeatable);
    if (!parsed) return Out::failure(parsed.error());
    const Arguments& a = parsed.value();
    RunOptions o;
    // Help wins over the checks below, so an unknown word or a bad value next to it is not
    // reported.
    if (a.help) {
        o.help = true;
        return o;
    }
    if (!a.words.empty()) return Out::failure("unknown argument '" + a.words.front() + "'");
    o.headless = a.has("--headless");
    if (const std::string* v = a.value("--scene")) o.scene = *v;
    if (const std::string* v = a.value("--scene-file")) o.sceneFile = *v;
    o.autodrive = a.has("--autodrive");
    o.stats = a.has("--stats");
    // Set before --frames is read, so a frame count given by the user replaces the autopilot's
    // default.
    if (o.autodrive) o.frames = kAutodriveFrames;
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
        // The parsed script is dropped after the check; the headless run parses the same text
        // again when it sets up its input.
        auto script = KeyScript::parse(*v);
        if (!script) return Out::failure("--keys: " + script.error());
        o.keys = *v;
    }
    if (const std::string* v = a.value("--trace")) o.trace = *v;
    if (const std::string* v = a.value("--record")) {
        // The comparison is case sensitive, so run.OGG is refused.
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
    if (const std::string* v = a.value("--size")) {
        auto x = v->find('x');
        // The checks run from left to right, so a missing x is caught before substr uses its
        // position. "1280x720" splits into 1280 and 720, while "1x2x3" splits at the first x and
        // fails on "2x3".
        if (x == std::string::npos || !parseNumber(v->substr(0, x), o.width) ||
            !parseNumber(v->substr(x + 1), o.height) || o.width < 1 || o.height < 1 ||
            o.width > 8192 || o.height > 8192)
            return Out::failure("--size takes WIDTHxHEIGHT in pixels (1 to 8192), not '" + *v +
                                "'");
    }
    o.gles = a.has("--gles");
    if (o.screenshot.empty() && (a.has("--size") || o.gles))
        return Out::failure("--size and --gles go with --screenshot");
    if (const std::string* v = a.value("--ui")) {
        auto script = UiScript::parse(*v);
        if (!script) return Out::failure("--ui: " + script.error());
        o.ui = *v;
    }
    for (const std::string& v : a.values("--watch")) {
        auto watch = Watch::parse(v);
        if (!watch) return Out::failure("--watch " + watch.error());
        o.watches.push_back(v);
    }

    // Tells whether any option besides --headless was given: none at all is 0 > 0, false; --frames
    // 10 alone is 1 > 0, true; --headless with --scene is 2 > 1, true. It is worked out before the
    // screenshot rule sets o.headless, as the count of one to leave out is right only for a
    // --headless really given.
    const bool anyRunOption = a.options.size() > (o.headless ? 1u : 0u);
    // A screenshot run is a headless run that draws its last frame.
    if (!o.screenshot.empty()) o.headless = true;
    // Comes after the screenshot rule, so a screenshot without a scene is refused here too.
    if (o.headless && o.scene.empty() && o.sceneFile.empty())
        return Out::failure("--headless needs --scene NAME or --scene-file PATH");
    if (o.autodrive && !o.keys.empty()) return Out::failure("give --keys or --autodrive, not both");
    if (!o.scene.empty() && !o.sceneFile.empty())
        return Out::failure("give --scene or --scene-file, not both");
    // By now a screenshot has made the run headless, so this refuses cases such as --frames 10 on
    // its own. A start in a window therefore takes no options.
    if (!o.headless && anyRunOption) return Out::failure("these options go with --headless");
    return o;
}

} // namespace hh
