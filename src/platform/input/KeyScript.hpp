#pragma once

#include "platform/core/Result.hpp"
#include "platform/input/InputBackend.hpp"
#include "platform/input/Key.hpp"

#include <string_view>
#include <vector>

namespace hh {

/// Scripted key presses for headless runs: "30:H 60:E" taps H in frame 30 and E in frame 60;
/// "10-90:Up" holds Up from frame 10 to frame 90. Frames count from 1.
class KeyScript : public InputBackend {
public:
    struct Press {
        std::uint64_t from = 0, to = 0; ///< frames, both included
        Key key = Key::A;
    };

    /// Reads a script; a bad entry gives a message naming it.
    static Result<KeyScript> parse(std::string_view text);

    void poll(Keyboard& keyboard, std::uint64_t frame) override;
    const std::vector<Press>& presses() const { return presses_; }

private:
    std::vector<Press> presses_;
};

} // namespace hh
