/*
 * Reads a whitespace-separated script into lists of key presses, tilts and application events,
 * then replays them by frame number. Parsing chooses an entry's kind from what follows its first
 * colon and gives up at the first bad entry. Polling depends on the frame it is given, not on
 * earlier polls, and an application event takes effect only when its exact frame is polled.
 */
#include "platform/input/KeyScript.hpp"

#include "platform/input/Accelerometer.hpp"
#include "platform/input/ApplicationEvents.hpp"
#include "platform/input/Keyboard.hpp"
#include "platform/input/parseTilt.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

namespace hh {

namespace {
// The end check refuses trailing characters, so "12x" fails, as do an empty text, a sign, "0" and
// a number too large for 64 bits.
bool parseFrame(std::string_view s, std::uint64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 1;
}
} // namespace

Result<KeyScript> KeyScript::parse(std::string_view text) {
    KeyScript script;
    std::istringstream in{std::string(text)};
    std::string entry;
    while (in >> entry) {
        auto bad = [&](std::string_view why) {
            return Result<KeyScript>::failure("key script entry '" + entry +
                                              "': " + std::string(why));
        };
        // Splitting at the first colon leaves later ones in the rest: "120:tilt:0.3,-0.9,0" gives
        // "120" and "tilt:0.3,-0.9,0".
        auto colon = entry.find(':');
        if (colon == std::string::npos)
            return bad("expected FRAME:KEY, FROM-TO:KEY, FRAME:tilt:X,Y,Z, FRAME:focus:off|on "
                       "or FRAME:close");
        std::string_view frames = std::string_view(entry).substr(0, colon);
        std::string_view rest = std::string_view(entry).substr(colon + 1);
        if (rest.starts_with("tilt:")) {
            Tilt tilt;
            // A tilt takes a single frame: "5-9" fails because parsing stops at the dash.
            if (!parseFrame(frames, tilt.from))
                return bad("the frame must be a whole number from 1");
            if (!parseTilt(rest.substr(5), tilt.acceleration))
                return bad("a tilt is X,Y,Z in g: three numbers from -16 to 16");
            script.tilts_.push_back(tilt);
            continue;
        }
        using Kind = AppEvent::Kind;
        std::optional<Kind> app;
        if (rest == "focus:off") app = Kind::FocusOff;
        if (rest == "focus:on") app = Kind::FocusOn;
        if (rest == "close") app = Kind::Close;
        if (app) {
            AppEvent event{0, *app};
            if (!parseFrame(frames, event.frame))
                return bad("the frame must be a whole number from 1");
            script.appEvents_.push_back(event);
            continue;
        }
        // Both valid forms were handled above; without this line a misspelt one would be reported
        // as an unknown key.
        if (rest.starts_with("focus:")) return bad("the focus goes off or on");
        Press press;
        auto key = keyFromName(rest);
        if (!key) return bad("unknown key name");
        press.key = *key;
        // Only the first dash splits the range, so "10-20-30" fails on its second half.
        if (auto dash = frames.find('-'); dash != std::string_view::npos) {
            if (!parseFrame(frames.substr(0, dash), press.from) ||
                !parseFrame(frames.substr(dash + 1), press.to) || press.to < press.from)
                return bad("frames must be whole numbers from 1, FROM not after TO");
        } else {
            if (!parseFrame(frames, press.from))
                return bad("the frame must be a whole number from 1");
            press.to = press.from;
        }
        script.presses_.push_back(press);
    }
    // poll stops at the first tilt still to come, so the list must be in frame order. Stability
    // keeps script order within a frame, which lets the later entry win.
    std::stable_sort(script.tilts_.begin(), script.tilts_.end(),
                     [](const Tilt& a, const Tilt& b) { return a.from < b.from; });
    return script;
}

void KeyScript::poll(InputDevices devices, std::uint64_t frame) {
    // This clears the current states but not the previous frame's, so a key held through 10-90 is
    // set again at each poll without counting as newly pressed.
    devices.keyboard.releaseAll();
    for (const Press& p : presses_)
        if (frame >= p.from && frame <= p.to) devices.keyboard.setDown(p.key, true);
    // The last tilt that has begun holds; before the first, the sensor keeps its reading.
    for (const Tilt& t : tilts_) {
        if (t.from > frame) break;
        devices.accelerometer.acceleration = t.acceleration;
    }
    // Keys and tilt are already applied by now; only the application events need this optional
    // target.
    if (!devices.application) return;
    for (const AppEvent& e : appEvents_) {
        if (e.frame != frame) continue;
        if (e.kind == AppEvent::Kind::Close)
            devices.application->quit = true;
        else
            devices.application->paused = e.kind == AppEvent::Kind::FocusOff;
    }
}

} // namespace hh
