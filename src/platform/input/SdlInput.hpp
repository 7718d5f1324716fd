#pragma once

#include "platform/core/Result.hpp"
#include "platform/input/InputBackend.hpp"
#include "platform/input/InputBindings.hpp"

#include <memory>

namespace hh {

/// Input from real devices through SDL: the keyboard, the mouse as pointer 0, touch fingers
/// as pointers 1, 2, ..., game controllers (left stick steers, right trigger throttles, left
/// trigger brakes and reverses, buttons press the bound keys; plugged in and out while it
/// runs) and the acceleration sensor of the device or of a controller. Needs no window;
/// with one, its events come here too: closing it (or Ctrl+Q) asks the game to end, and
/// losing the focus, minimising it or going to the background pauses the application.
class SdlInput : public InputBackend {
public:
    struct Settings {
        InputBindings bindings;
        int screenWidth = 1280; ///< pixels: touch positions are scaled to it, y turned up
        int screenHeight = 720;
        /// Quarter turns counter-clockwise from the device's natural orientation to the
        /// screen as shown: the device's own sensor reads in its natural axes (controllers'
        /// sensors are taken as they are).
        int sensorQuarterTurns = 0;
    };
    /// Dead zone of sticks and triggers: an analog value nearer 0 than this reads 0.
    static constexpr float kDeadZone = 0.1f;

    /// Starts SDL's event, controller and sensor subsystems; fails with SDL's message.
    [[nodiscard]] static Result<std::unique_ptr<SdlInput>> open(Settings settings);
    ~SdlInput() override;

    void poll(InputDevices devices, std::uint64_t frame) override;
    /// The screen changed size, in drawing pixels (pointer positions follow it).
    void setScreenSize(int width, int height);
    /// The window's size in the units of its mouse events (on a high-DPI display fewer than
    /// the screen's pixels): mouse positions are scaled from it to the screen's pixels.
    /// Until it is given, the two are taken as the same.
    void setWindowSize(int width, int height);
    /// Controllers open now.
    int controllerCount() const;

    struct State;

private:
    explicit SdlInput(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace hh
