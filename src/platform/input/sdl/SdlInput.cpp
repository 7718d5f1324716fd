/*
 * Drains SDL's event queue once per poll and turns it into the state of the devices it is given.
 * Keyboard, mouse, finger and sensor events take effect as they are handled, while controller axes
 * are stored in their Pad and the reasons for a pause in flags; poll passes both on after the last
 * event. State owns the SDL handles and remembers what is held, so that a lost focus or an
 * unplugged controller can let go of it. Mouse and finger positions both end up as screen pixels
 * with y up.
 */
#include "platform/input/SdlInput.hpp"

#include "platform/input/Accelerometer.hpp"
#include "platform/input/ApplicationEvents.hpp"
#include "platform/input/InputAxes.hpp"
#include "platform/input/Keyboard.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/input/sdl/SdlMapping.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>

namespace hh {

namespace {

// Used both to start and to quit, so that the two stay balanced in SDL's count for each subsystem.
// State is made only after the start succeeded, as its destructor quits them.
constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

/// One open controller and what it holds now.
struct Pad {
    SDL_GameController* handle = nullptr;
    float steer = 0, throttle = 0, brake = 0;
    std::bitset<static_cast<std::size_t>(InputAction::Count)> buttons;
};

// Fixes which button stands for which action; the key that the action then presses comes from the
// bindings. Other buttons give nothing and are ignored.
std::optional<InputAction> actionOfButton(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return InputAction::Horn;
    case SDL_CONTROLLER_BUTTON_B:
        return InputAction::Reverse;
    case SDL_CONTROLLER_BUTTON_Y:
        return InputAction::Camera;
    case SDL_CONTROLLER_BUTTON_START:
        return InputAction::Pause;
    default:
        return std::nullopt;
    }
}

} // namespace

struct SdlInput::State {
    Settings settings;
    // By instance id, which stays with a controller while it is connected, unlike its device
    // index.
    std::map<SDL_JoystickID, Pad> pads;
    std::map<SDL_FingerID, int> fingers; ///< SDL's finger → our pointer id (1, 2, ...)
    std::map<SDL_SensorID, SDL_Sensor*> sensors;
    // The keyboard's own keys, kept apart from the controllers' buttons so that refresh can
    // combine the two.
    std::bitset<kKeyCount> keyboardHeld;
    bool mouseDown = false;
    std::map<int, Vector2> down; ///< our pointers held now (0: the mouse), where last seen
    /// The window in SDL's own units (points), which mouse events use; the screen's size is
    /// in drawing pixels, more of them on a high-DPI display.
    int windowWidth = 0, windowHeight = 0;
    /// Why the application is away from the player, and what was last reported.
    bool focused = true, minimised = false, background = false, reportedPaused = false;

    // The handles are closed first, while the subsystems they belong to are still running.
    ~State() {
        for (auto& [id, pad] : pads)
            SDL_GameControllerClose(pad.handle);
        for (auto& [id, sensor] : sensors)
            SDL_SensorClose(sensor);
        SDL_QuitSubSystem(kSubsystems);
    }

    // With a 1280 x 720 window on a 2560 x 1440 screen both factors are 2, so the mouse at (320,
    // 180) from the top left becomes (640, 1440 - 360) = (640, 1080).
    Vector2 pixels(float x, float y) const {
        const float w = static_cast<float>(settings.screenWidth);
        const float h = static_cast<float>(settings.screenHeight);
        const float sx = windowWidth > 0 ? w / static_cast<float>(windowWidth) : 1;
        const float sy = windowHeight > 0 ? h / static_cast<float>(windowHeight) : 1;
        return {x * sx, h - y * sy};
    }
    /// The window was resized by the player: until the screen's new size is given, the
    /// pixels per point stay what they were.
    void windowResized(int w, int h) {
        // A zero size would lose the pixels per point, which the next resize needs.
        if (w <= 0 || h <= 0) return;
        if (windowWidth > 0 && windowHeight > 0) {
            // A screen width of 2560 over a window of 1280 that grows to 1600 becomes 1600 * 2560
            // / 1280 = 3200. The old window size is needed for this, so it is replaced last.
            settings.screenWidth = static_cast<int>(
                std::lround(static_cast<double>(w) * settings.screenWidth / windowWidth));
            settings.screenHeight = static_cast<int>(
                std::lround(static_cast<double>(h) * settings.screenHeight / windowHeight));
        } else {
            settings.screenWidth = w;
            settings.screenHeight = h;
        }
        windowWidth = w;
        windowHeight = h;
    }
    /// Reports the application's pause or return once per change.
    void reportPause(ApplicationEvents* app) {
        // One reason is enough to pause, and all three must be gone to return. A focus lost and
        // regained within one poll leaves the result unchanged and reports nothing.
        const bool paused = !focused || minimised || background;
        if (paused == reportedPaused) return;
        reportedPaused = paused;
        if (app) app->paused = paused;
    }
    // SDL gives fingers as fractions of the window from its top left: (0.25, 0.25) on a 1280 x 720
    // screen is (320, 540).
    Vector2 touchPixels(float x, float y) const {
        return {x * static_cast<float>(settings.screenWidth),
                (1 - y) * static_cast<float>(settings.screenHeight)};
    }
    /// The finger's pointer id: the one it has, or the lowest free one from 1 up, so ids
    /// stay small over a long session.
    int pointerFor(SDL_FingerID finger) {
        if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
        // With ids 1 and 2 taken and 1 then let go, the next finger gets 1. Id 0 is the mouse's.
        // The search ends at the latest one past the number of fingers.
        for (int id = 1;; ++id)
            if (std::none_of(fingers.begin(), fingers.end(),
                             [id](const auto& f) { return f.second == id; }))
                return fingers[finger] = id;
    }

    /// A key is down while the keyboard or any controller's button bound to it holds it.
    void refresh(Keyboard& keyboard, Key key) const {
        // Worked out anew from both sources, so letting go of H on the keyboard leaves it down
        // while a controller button bound to H is held. The held bits must be up to date before
        // the call.
        bool down = keyboardHeld[static_cast<std::size_t>(key)];
        for (const auto& [id, pad] : pads)
            for (std::size_t a = 0; a < pad.buttons.size(); ++a)
                if (pad.buttons[a] && settings.bindings.keys[a] == key) down = true;
        keyboard.setDown(key, down);
    }

    void openPad(int deviceIndex) {
        SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
        if (!c) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (pads.count(id)) {
            SDL_GameControllerClose(c); // already open: the close balances this open
            return;
        }
        // SDL sends no readings from a controller's sensor until it is enabled.
        if (SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL))
            SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE);
        pads[id].handle = c;
    }

    void closePad(SDL_JoystickID id, Keyboard& keyboard) {
        auto it = pads.find(id);
        if (it == pads.end()) return;
        SDL_GameControllerClose(it->second.handle);
        // Copied because the pad is erased before the refresh: refresh looks through pads, and
        // would still find these buttons held there.
        std::bitset<static_cast<std::size_t>(InputAction::Count)> held = it->second.buttons;
        pads.erase(it);
        for (std::size_t a = 0; a < held.size(); ++a)
            if (held[a]) refresh(keyboard, settings.bindings.keys[a]);
    }

    void openSensors() {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            SDL_SensorID id = SDL_SensorGetDeviceInstanceID(i);
            if (sensors.count(id)) continue;
            if (SDL_Sensor* s = SDL_SensorOpen(i)) sensors[id] = s;
        }
    }

    void press(PointerInput& p, int id, Vector2 at) {
        down[id] = at;
        p.press(id, at);
    }
    void move(PointerInput& p, int id, Vector2 at) {
        down[id] = at;
        p.move(id, at);
    }
    void release(PointerInput& p, int id, Vector2 at) {
        down.erase(id);
        p.release(id, at);
    }

    /// The window lost the focus or the app goes to the background: the releases that come
    /// meanwhile go elsewhere, so every key and pointer is let go now (controllers keep
    /// theirs: they report to us in the background too).
    void letGo(InputDevices& d) {
        // Only the keyboard's bits are cleared; refreshing each key then leaves down those that a
        // controller holds.
        keyboardHeld.reset();
        for (std::size_t k = 0; k < kKeyCount; ++k)
            refresh(d.keyboard, static_cast<Key>(k));
        // Goes to the pointer queue directly, because State's own release would erase from down
        // during the loop over it.
        for (const auto& [id, at] : down)
            d.pointers.release(id, at);
        down.clear();
        // With the finger ids gone and mouseDown false, late moves and releases of these presses
        // are ignored rather than reported a second time.
        fingers.clear();
        mouseDown = false;
    }

    void quit(InputDevices& d) {
        if (d.application) d.application->quit = true;
    }

    void windowEvent(const SDL_WindowEvent& w, InputDevices& d) {
        switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            letGo(d);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            letGo(d);
            break;
        // Both end the minimising, but the focus comes back by its own event, so the pause may
        // last until then.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            windowResized(w.data1, w.data2);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit(d);
            break;
        default:
            break;
        }
    }

    void handle(const SDL_Event& e, InputDevices& d) {
        switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (auto key = sdl::keyFromScancode(e.key.keysym.scancode)) {
                keyboardHeld[static_cast<std::size_t>(*key)] = e.type == SDL_KEYDOWN;
                refresh(d.keyboard, *key);
            }
            // Ctrl+Q ends the game as closing its window does.
            if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_Q &&
                (e.key.keysym.mod & KMOD_CTRL) != 0)
                quit(d);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit(d);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(e.window, d);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background = true;
            letGo(d);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes from touches are left out: the finger is already a
            // pointer of its own.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown = true;
            press(d.pointers, 0, pixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
            move(d.pointers, 0, pixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown)
                break;
            mouseDown = false;
            release(d.pointers, 0, pixels(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            press(d.pointers, pointerFor(e.tfinger.fingerId),
                  touchPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // A finger that letGo released has no id any more, so the rest of its gesture is
            // dropped.
            if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end())
                move(d.pointers, it->second, touchPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) {
                release(d.pointers, it->second, touchPixels(e.tfinger.x, e.tfinger.y));
                fingers.erase(it);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here the field is a device index; in the other controller events it is the instance
            // id.
            openPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closePad(e.cdevice.which, d.keyboard);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (auto it = pads.find(e.caxis.which); it != pads.end()) {
                float v = sdl::analogValue(e.caxis.value, kDeadZone);
                switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    it->second.steer = v;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    it->second.throttle = std::max(v, 0.0f);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    it->second.brake = std::max(v, 0.0f);
                    break;
                default:
                    break;
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto it = pads.find(e.cbutton.which); it != pads.end())
                if (auto action = actionOfButton(e.cbutton.button)) {
                    it->second.buttons[static_cast<std::size_t>(*action)] =
                        e.type == SDL_CONTROLLERBUTTONDOWN;
                    refresh(d.keyboard, settings.bindings.key(*action));
                }
            break;
        case SDL_CONTROLLERSENSORUPDATE:
            // Taken without turning, unlike the device's own sensor below. Both write the same
            // field, so the last reading handled in a poll stands.
            if (e.csensor.sensor == SDL_SENSOR_ACCEL && pads.count(e.csensor.which))
                d.accelerometer.acceleration = sdl::accelerationInG(e.csensor.data);
            break;
        case SDL_SENSORUPDATE:
            if (sensors.count(e.sensor.which))
                d.accelerometer.acceleration = sdl::toScreenAxes(
                    sdl::accelerationInG(e.sensor.data), settings.sensorQuarterTurns);
            break;
        default:
            break;
        }
    }

    /// The controller pushed furthest decides each axis; none off centre: the keys do.
    void feedAxes(InputAxes& axes) const {
        float vertical = 0, horizontal = 0;
        for (const auto& [id, pad] : pads) {
            // Throttle 0.8 with brake 0.3 gives 0.5; a second controller at -0.7 would win over
            // it. On a tie the first one in the map stays.
            float v = pad.throttle - pad.brake;
            if (std::abs(v) > std::abs(vertical)) vertical = v;
            if (std::abs(pad.steer) > std::abs(horizontal)) horizontal = pad.steer;
        }
        // Zeros are passed on too, since they are what hands the axes back to the keys.
        axes.setAnalog(vertical, horizontal);
    }
};

Result<std::unique_ptr<SdlInput>> SdlInput::open(Settings settings) {
    // Touches stay touches and the mouse stays the mouse: neither is copied into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Lets controller releases arrive without the focus, which letGo relies on when it leaves
    // their buttons held.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SIGINT and SIGTERM are the program's own to handle (StopSignals), not a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(kSubsystems) != 0)
        return Result<std::unique_ptr<SdlInput>>::failure(
            std::string("input: SDL could not start: ") + SDL_GetError());
    auto state = std::make_unique<State>();
    state->settings = settings;
    // Controllers are not opened here: SDL announces those already plugged in with
    // SDL_CONTROLLERDEVICEADDED, and poll opens them from that.
    state->openSensors();
    return std::unique_ptr<SdlInput>(new SdlInput(std::move(state)));
}

SdlInput::SdlInput(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here, where State is complete, as unique_ptr needs in order to delete it.
SdlInput::~SdlInput() = default;

void SdlInput::poll(InputDevices devices, std::uint64_t) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        state_->handle(e, devices);
    // Done once the queue is empty, so that the pause and the axes show the state at the end of
    // the poll.
    state_->reportPause(devices.application);
    if (devices.axes) state_->feedAxes(*devices.axes);
}

void SdlInput::setScreenSize(int width, int height) {
    state_->settings.screenWidth = width;
    state_->settings.screenHeight = height;
}

// Together with the screen's size this gives the pixels per point that pixels and windowResized
// use; a size of 0 makes pixels fall back to a factor of 1.
void SdlInput::setWindowSize(int width, int height) {
    state_->windowWidth = width;
    state_->windowHeight = height;
}

int SdlInput::controllerCount() const {
    return static_cast<int>(state_->pads.size());
}

} // namespace hh
