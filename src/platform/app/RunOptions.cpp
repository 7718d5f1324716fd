#include "platform/app/RunOptions.hpp"

#include "platform/input/KeyScript.hpp"

#include <charconv>

namespace hh {

const char* const kUsage =
    "usage: hillhaul                      start the game\n"
    "       hillhaul --headless (--scene NAME | --scene-file PATH) [--frames N]\n"
    "                [--frame-time S] [--data-dir DIR] [--keys SCRIPT] [--trace OBJECT]\n"
    "       hillhaul prefs list | get KEY | set KEY int|float|string VALUE | erase\n"
    "                [--data-dir DIR]\n"
    "  --keys takes key presses by frame, e.g. \"30:H 60:E\" or \"10-90:Up\".\n";

namespace {
template <class T> bool parseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

Result<RunOptions> RunOptions::parse(const std::vector<std::string>& args) {
    using Out = Result<RunOptions>;
    RunOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        bool known = a == "--scene" || a == "--scene-file" || a == "--frames" ||
                     a == "--frame-time" || a == "--data-dir" || a == "--keys" || a == "--trace";
        if (!known) return Out::failure("unknown argument '" + a + "'");
        const std::string* v = value();
        if (!v) return Out::failure(a + " needs a value");
        if (a == "--scene") {
            o.scene = *v;
        } else if (a == "--scene-file") {
            o.sceneFile = *v;
        } else if (a == "--frames") {
            if (!parseNumber(*v, o.frames) || o.frames < 0)
                return Out::failure("--frames takes a whole number from 0, not '" + *v + "'");
        } else if (a == "--frame-time") {
            if (!parseNumber(*v, o.frameTime) || !(o.frameTime > 0 && o.frameTime <= 1))
                return Out::failure("--frame-time takes seconds above 0 and at most 1, not '" + *v +
                                    "'");
        } else if (a == "--data-dir") {
            if (v->empty()) return Out::failure("--data-dir needs a folder");
            o.dataDir = *v;
        } else if (a == "--keys") {
            auto script = KeyScript::parse(*v);
            if (!script) return Out::failure("--keys: " + script.error());
            o.keys = *v;
        } else if (a == "--trace") {
            o.trace = *v;
        }
    }
    bool anyRunOption = !o.scene.empty() || !o.sceneFile.empty() || !o.keys.empty() ||
                        !o.trace.empty() || o.dataDir;
    if (o.headless && o.scene.empty() && o.sceneFile.empty())
        return Out::failure("--headless needs --scene NAME or --scene-file PATH");
    if (!o.scene.empty() && !o.sceneFile.empty())
        return Out::failure("give --scene or --scene-file, not both");
    if (!o.headless && anyRunOption) return Out::failure("these options go with --headless");
    return o;
}

} // namespace hh
