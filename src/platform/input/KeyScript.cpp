#include "platform/input/KeyScript.hpp"

#include "platform/input/Keyboard.hpp"

#include <charconv>
#include <sstream>
#include <string>

namespace hh {

namespace {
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
        auto colon = entry.find(':');
        if (colon == std::string::npos) return bad("expected FRAME:KEY or FROM-TO:KEY");
        std::string_view frames = std::string_view(entry).substr(0, colon);
        Press press;
        auto key = keyFromName(std::string_view(entry).substr(colon + 1));
        if (!key) return bad("unknown key name");
        press.key = *key;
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
    return script;
}

void KeyScript::poll(Keyboard& keyboard, std::uint64_t frame) {
    keyboard.releaseAll();
    for (const Press& p : presses_)
        if (frame >= p.from && frame <= p.to) keyboard.setDown(p.key, true);
}

} // namespace hh
