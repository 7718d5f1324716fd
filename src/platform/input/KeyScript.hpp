#pragma once

#include "platform/core/Result.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/input/InputBackend.hpp"
#include "platform/input/Key.hpp"

#include <string_view>
#include <vector>

namespace hh {

/// Scripted input for headless runs: "30:H 60:E" taps H in frame 30 and E in frame 60;
/// "10-90:Up" holds Up from frame 10 to frame 90; "120:tilt:0.3,-0.9,0" sets the
/// accelerometer (in g) from frame 120 on; "200:focus:off" and "260:focus:on" make the
/// application lose and regain the player as a window's focus would; "300:close" closes
/// the window. Frames count from 1.
class KeyScript : public InputBackend {
public:
    struct Press {
        std::uint64_t from = 0, to = 0; ///< frames, both included
        Key key = Key::A;
    };
    /// The accelerometer reads `acceleration` from frame `from` on (until the next tilt).
    struct Tilt {
        std::uint64_t from = 0;
        Vector3 acceleration;
    };

    /// What happens to the application in one frame.
    struct AppEvent {
        std::uint64_t frame = 0;
        enum class Kind { FocusOff, FocusOn, Close } kind = Kind::Close;
    };

    /// Reads a script; a bad entry gives a message naming it.
    static Result<KeyScript> parse(std::string_view text);

    void poll(InputDevices devices, std::uint64_t frame) override;
    const std::vector<Press>& presses() const { return presses_; }
    /// By frame; of two for one frame the later in the script.
    const std::vector<Tilt>& tilts() const { return tilts_; }
    const std::vector<AppEvent>& appEvents() const { return appEvents_; }

private:
    std::vector<Press> presses_;
    std::vector<Tilt> tilts_;
    std::vector<AppEvent> appEvents_;
};

} // namespace hh
