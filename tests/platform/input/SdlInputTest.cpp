// Real devices through SDL's own event queue: synthetic events and virtual controllers go
// in, our keyboard, pointers, axes and accelerometer come out.
#include "platform/input/SdlInput.hpp"
#include "driving/SteeringWheel.hpp"
#include "platform/input/Accelerometer.hpp"
#include "platform/input/ApplicationEvents.hpp"
#include "platform/input/InputAxes.hpp"
#include "platform/input/Keyboard.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/input/sdl/SdlMapping.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "support/TestWorld.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace hh::test {
namespace {

// Returns null after recording the failure, so callers assert on the result before using it. Open
// the input before pushing events or plugging in a Controller, because the flush discards whatever
// is queued by then.
std::unique_ptr<SdlInput> openInput(SdlInput::Settings settings = {}) {
    auto opened = SdlInput::open(settings);
    EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error());
    if (!opened.ok()) return nullptr;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // nothing left over from another test
    return std::move(opened.value());
}

// SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it and a
// negative value is an error. The event is copied, so a caller may change its own and push it
// again. A failed ASSERT leaves this helper, not the calling test.
void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Only the scancode is filled in, so the mapping under test has to go by the physical key and not
// by the layout's symbol.
void pushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    push(e);
}

// Positions are SDL's, with y counted down from the top. Motion and button events use different
// members of the SDL_Event union, hence the two branches. `which` tells a real mouse (0) from the
// mouse events SDL makes out of touches (SDL_TOUCH_MOUSEID).
void pushMouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    push(e);
}

/// A finger at a point of the 1280 x 720 screen given in our pixels (y up).
void pushFinger(Uint32 type, SDL_FingerID finger, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = at.x / 1280;
    // SDL gives finger positions as fractions of the window with y down, so y is turned over: a
    // point at 440 becomes 1 - 440 / 720, about 0.39.
    e.tfinger.y = 1 - at.y / 720;
    push(e);
}

/// The state a backend fills, polled by hand.
struct Devices {
    Keyboard keyboard;
    Accelerometer accelerometer;
    PointerInput pointers;
    InputAxes axes;
    ApplicationEvents application; ///< what the last poll reported
    // The order matters: beginFrame ends the previous poll's presses and releases, the application
    // events are cleared so that only this poll's show, and the axes are updated last so that they
    // see the keys just read. The axes advance by one frame of 1/60 s per poll.
    void poll(SdlInput& input) {
        keyboard.beginFrame();
        application = {};
        input.poll({keyboard, accelerometer, pointers, &axes, &application}, 1);
        axes.update(keyboard, 1.0f / 60);
    }
};

// Window events share one SDL type and differ by the id in `what`. For a size change the two data
// fields hold the new width and height.
void pushWindow(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    push(e);
}

TEST(SdlInputKeys, ScancodesBecomeOurKeysHeldUntilReleased) {
    auto input = openInput();
    ASSERT_TRUE(input);
    Devices d;
    const struct {
        SDL_Scancode code;
        Key key;
    } cases[] = {{SDL_SCANCODE_A, Key::A},
                 {SDL_SCANCODE_Z, Key::Z},
                 {SDL_SCANCODE_1, Key::Digit1},
                 {SDL_SCANCODE_9, Key::Digit9},
                 {SDL_SCANCODE_0, Key::Digit0},
                 {SDL_SCANCODE_ESCAPE, Key::Escape},
                 {SDL_SCANCODE_AC_BACK, Key::Escape},
                 {SDL_SCANCODE_RETURN, Key::Enter},
                 {SDL_SCANCODE_UP, Key::Up},
                 {SDL_SCANCODE_RCTRL, Key::RightControl}};
    // A press counts as new for one poll, then the key is merely held. Each case releases its key
    // again, which matters because two scancodes lead to Escape: left down, it could not be newly
    // pressed by the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(keyName(c.key));
        pushKey(c.code, true);
        d.poll(*input);
        EXPECT_TRUE(d.keyboard.pressed(c.key));
        d.poll(*input);
        EXPECT_TRUE(d.keyboard.held(c.key));
        EXPECT_FALSE(d.keyboard.pressed(c.key));
        pushKey(c.code, false);
        d.poll(*input);
        EXPECT_TRUE(d.keyboard.released(c.key));
    }
    pushKey(SDL_SCANCODE_F1, true); // a key the game has no name for
    d.poll(*input);
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        EXPECT_FALSE(d.keyboard.held(static_cast<Key>(k))) << keyName(static_cast<Key>(k));
}

TEST(SdlInputMouse, TheLeftButtonIsPointerZeroInPixelsFromTheBottom) {
    auto input = openInput();
    ASSERT_TRUE(input);
    Devices d;
    pushMouse(SDL_MOUSEMOTION, 5, 5);                            // not pressed
    pushMouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT); // not the left
    pushMouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID); // a touch's copy
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 20);
    pushMouse(SDL_MOUSEMOTION, 150, 40);
    pushMouse(SDL_MOUSEBUTTONUP, 160, 700);
    pushMouse(SDL_MOUSEMOTION, 170, 700); // released: no longer a drag
    d.poll(*input);
    using P = PointerInput::Phase;
    // Seven events went in and three samples come out: motion counts only between press and
    // release of the left button. With a height of 720, y is turned over, so 20 becomes 700, 40
    // becomes 680 and 700 becomes 20.
    std::vector<PointerInput::Sample> samples = d.pointers.take();
    ASSERT_EQ(samples.size(), 3u);
    const PointerInput::Sample expected[] = {
        {0, P::Press, {100, 700}}, {0, P::Move, {150, 680}}, {0, P::Release, {160, 20}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(samples[i].id, expected[i].id);
        EXPECT_EQ(samples[i].phase, expected[i].phase) << i;
        EXPECT_EQ(samples[i].position, expected[i].position) << i;
    }
}

TEST(SdlInputWindow, ClosingEndsTheGameAndLeavingItPausesOncePerChange) {
    auto input = openInput();
    ASSERT_TRUE(input);
    Devices d;
    // Window event ids lie below 0x100 and SDL's event types start there, so one number can hold
    // either. The two made-up values start at SDL_LASTEVENT, the top of SDL's range, and so can't
    // be mistaken for the real events used here.
    enum : Uint32 { CtrlQ = SDL_LASTEVENT, PlainQ };
    struct Step {
        std::vector<Uint32> events; ///< window event ids below 0x100, else event types
        bool quit;
        std::optional<bool> paused;
    };
    // The steps share one input and build on each other, so their order counts. `paused` is set
    // only when the state at the end of a poll differs from the one before: losing and regaining
    // the focus within one poll reports nothing. Minimizing while already out of focus is no
    // change either.
    const Step steps[] = {
        {{SDL_WINDOWEVENT_FOCUS_LOST}, false, true},
        {{SDL_WINDOWEVENT_MINIMIZED}, false, std::nullopt}, // still away
        {{SDL_WINDOWEVENT_RESTORED}, false, std::nullopt},  // shown, but not in focus
        {{SDL_WINDOWEVENT_FOCUS_GAINED}, false, false},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, false, std::nullopt},
        {{SDL_APP_WILLENTERBACKGROUND}, false, true},
        {{SDL_APP_DIDENTERFOREGROUND}, false, false},
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}, false, std::nullopt},
        {{PlainQ}, false, std::nullopt},
        {{CtrlQ}, true, std::nullopt},
        {{SDL_WINDOWEVENT_CLOSE}, true, std::nullopt},
        {{SDL_QUIT}, true, std::nullopt},
        {{SDL_APP_TERMINATING}, true, std::nullopt},
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        for (Uint32 e : step.events) {
            if (e < 0x100) {
                pushWindow(static_cast<Uint8>(e));
            } else if (e == CtrlQ || e == PlainQ) {
                SDL_Event key{};
                key.type = SDL_KEYDOWN;
                key.key.keysym.scancode = SDL_SCANCODE_Q;
                // Only the modifier differs between the two, so the pair shows that Q alone does
                // not quit.
                key.key.keysym.mod = e == CtrlQ ? KMOD_LCTRL : KMOD_NONE;
                push(key);
            } else {
                SDL_Event other{};
                other.type = e;
                push(other);
            }
        }
        d.poll(*input);
        EXPECT_EQ(d.application.quit, step.quit);
        EXPECT_EQ(d.application.paused, step.paused);
    }
}

TEST(SdlInputWindow, OnAHighDpiDisplayTheMouseIsScaledToTheScreensPixels) {
    auto input = openInput();
    ASSERT_TRUE(input);
    Devices d;
    // Two pixels to a point each way.
    input->setScreenSize(2560, 1440);
    // The ratio of screen size to window size, 2560 / 1280 = 2, is what mouse positions are
    // multiplied by.
    input->setWindowSize(1280, 720);
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 20);
    // The player makes the window smaller: the same two pixels to a point, before the
    // renderer has said its new size.
    pushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360);
    pushMouse(SDL_MOUSEBUTTONUP, 100, 20);
    d.poll(*input);
    std::vector<PointerInput::Sample> samples = d.pointers.take();
    ASSERT_EQ(samples.size(), 2u);
    // The press is scaled and then turned over: 1440 - 20 * 2 = 1400. After the resize the screen
    // is taken to be 360 * 2 = 720 high, so the same window position gives 720 - 40 = 680; with
    // the old height it would be 1400 again.
    EXPECT_EQ(samples[0].position, (Vector2{200, 1400}));
    EXPECT_EQ(samples[1].position, (Vector2{200, 680}));
}

// SDL reports the push against gravity in m/s², ours is the pull in g, so values are divided by
// 9.80665 and change sign: (g / 2, 0, -2g) becomes (-0.5, 0, 2). Values that aren't finite become
// 0, and huge ones stop at 16 g.
TEST(SdlInputSensor, MetresPerSecondSquaredBecomeGInOurAxes) {
    const float g = 9.80665f;
    const struct {
        float in[3];
        Vector3 out;
    } cases[] = {{{0, 0, g}, {0, 0, -1}}, // flat, face up
                 {{0, g, 0}, {0, -1, 0}}, // upright
                 {{g / 2, 0, -2 * g}, {-0.5f, 0, 2}},
                 {{NAN, INFINITY, 1e9f}, {0, 0, -16}}}; // broken readings stay in range
    for (const auto& c : cases) {
        Vector3 v = sdl::accelerationInG(c.in);
        EXPECT_NEAR(v.x, c.out.x, 1e-6f);
        EXPECT_NEAR(v.y, c.out.y, 1e-6f);
        EXPECT_NEAR(v.z, c.out.z, 1e-6f);
    }
}

TEST(SdlInputSensor, ThePhonesOwnAxesTurnWithTheScreen) {
    // Upright in the natural orientation the reading is (0, -1, 0); turned a quarter counter-
    // clockwise (top to the left), gravity pulls toward the screen's right.
    const struct {
        int turns;
        Vector3 out;
    } cases[] = {{0, {0.2f, -1, 0.3f}},  {1, {1, 0.2f, 0.3f}},  {2, {-0.2f, 1, 0.3f}},
                 {3, {-1, -0.2f, 0.3f}}, {4, {0.2f, -1, 0.3f}}, {-1, {-1, -0.2f, 0.3f}}};
    // One turn maps (x, y) to (-y, x), so (0.2, -1) becomes (1, 0.2); z is untouched. Turns wrap
    // around at four in both directions: 4 equals 0, and -1 equals 3.
    for (const auto& c : cases)
        EXPECT_EQ(sdl::toScreenAxes({0.2f, -1, 0.3f}, c.turns), c.out) << c.turns;
}

/// A virtual controller plugged in for the test (A, B, X, Y, Back, Guide, Start, ...).
struct Controller {
    // The device has as many axes and buttons as SDL's controller enums, so their values serve
    // directly as indices below. The joystick has to be opened because the calls that set its
    // state take the handle and not the index. EXPECT is used since ASSERT returns from the
    // function, which a constructor can't do.
    Controller() {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        EXPECT_TRUE(joystick) << SDL_GetError();
    }
    ~Controller() { unplug(); }
    // This stores the state in the virtual device; SDL turns it into events at its next update, so
    // a change shows only after the next poll or step.
    void axis(SDL_GameControllerAxis a, Sint16 v) {
        EXPECT_EQ(SDL_JoystickSetVirtualAxis(joystick, a, v), 0) << SDL_GetError();
    }
    void button(SDL_GameControllerButton b, bool down) {
        EXPECT_EQ(SDL_JoystickSetVirtualButton(joystick, b, down), 0) << SDL_GetError();
    }
    // Closes the handle before detaching the device. Clearing the pointer makes a second call do
    // nothing: otherwise the destructor, running after an explicit unplug, would detach whatever
    // device had the same index by then.
    void unplug() {
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(index);
    }
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

/// The raw value of a stick pushed this far (-1..1).
Sint16 stick(float pushed) {
    return static_cast<Sint16>(std::lround(pushed * 32767));
}
/// The raw value of a virtual trigger pulled this far (0..1): its full range, -32768 at rest,
/// is what SDL maps to the controller's 0..32767.
Sint16 trigger(float pulled) {
    return static_cast<Sint16>(std::lround(pulled * 65535 - 32768));
}

TEST(SdlInputController, TriggersAndStickAreProportionalPastTheDeadZone) {
    auto input = openInput();
    ASSERT_TRUE(input);
    // Declared after the input and therefore destroyed before it, so the controller is unplugged
    // while the input still exists.
    Controller pad;
    Devices d;
    // The controller's arrival is itself an event, so one poll has to pass before it is counted.
    d.poll(*input);
    ASSERT_EQ(input->controllerCount(), 1);
    const struct {
        float right, left, stick;
        float vertical, horizontal;
    } cases[] = {{0.5f, 0, 0, 0.5f, 0},
                 {1, 0, -0.25f, 1, -0.25f},
                 {0.05f, 0, 0.05f, 0, 0},   // inside the dead zone
                 {0, 0.75f, 1, -0.75f, 1},  // the left trigger brakes, then reverses
                 {0.25f, 1, 0, -0.75f, 0}}; // both: the difference
    // One poll is enough to reach the full value, because controller axes aren't ramped as keys
    // are. Vertical is right minus left: 0.25 - 1 = -0.75. Beyond the dead zone the value passes
    // unscaled, so a stick at -0.25 reads -0.25.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << " " << c.left << " " << c.stick);
        pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, trigger(c.right));
        pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, trigger(c.left));
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, stick(c.stick));
        d.poll(*input);
        EXPECT_NEAR(d.axes.get("Vertical"), c.vertical, 1e-3f);
        EXPECT_NEAR(d.axes.get("Horizontal"), c.horizontal, 1e-3f);
    }
    // Triggers rest at the bottom of their range, so trigger(0) is needed here where the stick
    // takes a plain 0.
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, trigger(0));
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, trigger(0));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pushKey(SDL_SCANCODE_UP, true);
    d.poll(*input);
    // One frame at 3 units a second is 3 / 60 = 0.05. Had the ramp gone on from the last case's
    // -0.75, the value would still be negative.
    EXPECT_NEAR(d.axes.get("Vertical"), 3.0f / 60, 1e-5f)
        << "the stick let go, the keys ramp again from 0";
}

TEST(SdlInputController, ButtonsPressTheBoundKeysAndUnpluggingReleasesEverything) {
    SdlInput::Settings settings;
    // Moves the horn from its default H, to show that buttons press the key bound to an action and
    // not a fixed one.
    settings.bindings.set(InputAction::Horn, Key::Space);
    auto input = openInput(settings);
    ASSERT_TRUE(input);
    Controller pad;
    Devices d;
    d.poll(*input);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pad.button(SDL_CONTROLLER_BUTTON_B, true);
    pad.button(SDL_CONTROLLER_BUTTON_Y, true);
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, trigger(1));
    // Set explicitly because a raw 0 would count as half pulled and be subtracted from the right
    // trigger.
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, trigger(0));
    // The lowest raw value, one step beyond what stick(-1) gives; it must still read exactly -1.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pushKey(SDL_SCANCODE_R, true); // the keyboard holds R as well
    d.poll(*input);
    for (Key k : {Key::Space, Key::R, Key::C, Key::Escape})
        EXPECT_TRUE(d.keyboard.pressed(k)) << keyName(k);
    EXPECT_FALSE(d.keyboard.held(Key::H)) << "the horn is bound to Space";
    EXPECT_EQ(d.axes.get("Vertical"), 1);
    EXPECT_EQ(d.axes.get("Horizontal"), -1);

    // Nothing is let go first, so the releases checked below can come only from the controller's
    // disappearance. R is down on the keyboard too and must survive, which requires the two
    // sources to be kept apart.
    pad.unplug();
    d.poll(*input);
    EXPECT_EQ(input->controllerCount(), 0);
    for (Key k : {Key::Space, Key::C, Key::Escape})
        EXPECT_TRUE(d.keyboard.released(k)) << keyName(k);
    EXPECT_TRUE(d.keyboard.held(Key::R)) << "the keyboard still holds it";
    EXPECT_EQ(d.axes.get("Vertical"), 0) << "no throttle left on";
    EXPECT_EQ(d.axes.get("Horizontal"), 0);

    Controller again; // plugged in again: heard, and nothing held from before
    d.poll(*input);
    EXPECT_EQ(input->controllerCount(), 1);
    EXPECT_FALSE(d.keyboard.held(Key::Space));
}

TEST(SdlInputController, InTheEngineTheTriggerDrivesVerticalUntilTheControllerIsUnplugged) {
    auto input = openInput();
    ASSERT_TRUE(input);
    // The world takes over the input, so from here on its effects are read through the engine.
    TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR, std::move(input));
    world.load(R"({"objects": []})");
    Controller pad;
    // Gives the engine a frame to notice the controller before its state is set.
    world.step();
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, trigger(0));
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, trigger(0.6f));
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    world.step();
    EXPECT_NEAR(world.engine().axes().get("Vertical"), 0.6f, 1e-3f);
    EXPECT_TRUE(world.engine().keyboard().held(Key::H));
    pad.unplug();
    world.step();
    EXPECT_EQ(world.engine().axes().get("Vertical"), 0);
    EXPECT_TRUE(world.engine().keyboard().released(Key::H));
}

TEST(SdlInputController, AControllersAccelerometerTiltsOurs) {
    auto input = openInput();
    ASSERT_TRUE(input);
    Controller pad;
    Devices d;
    d.poll(*input);
    SDL_Event e{};
    e.type = SDL_CONTROLLERSENSORUPDATE;
    // Sensor events name the controller by its instance id, which is not the device index used for
    // attaching.
    e.csensor.which = SDL_JoystickInstanceID(pad.joystick);
    e.csensor.sensor = SDL_SENSOR_ACCEL;
    e.csensor.data[0] = 9.80665f * 0.3f;
    e.csensor.data[1] = 9.80665f * 0.9f;
    push(e);
    // The event is reused with only two fields changed. If it were accepted, x would come out near
    // -50 / 9.8, about -5, in place of -0.3.
    e.csensor.which = 9999; // no controller we know
    e.csensor.data[0] = 50;
    push(e);
    d.poll(*input);
    EXPECT_NEAR(d.accelerometer.acceleration.x, -0.3f, 1e-5f);
    EXPECT_NEAR(d.accelerometer.acceleration.y, -0.9f, 1e-5f);
    EXPECT_NEAR(d.accelerometer.acceleration.z, 0, 1e-5f);
}

TEST(SdlInputTouch, FingersArePointersFromOneScaledToTheScreenWithFreedIdsReused) {
    auto input = openInput();
    ASSERT_TRUE(input);
    input->setScreenSize(1000, 500);
    Devices d;
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    };
    // Pointer 0 belongs to the mouse, so fingers count from 1 whatever SDL calls them: 501 becomes
    // 1 and 77 becomes 2. Lifting 501 frees 1, which finger 9 then takes over.
    finger(SDL_FINGERDOWN, 501, 0.1f, 0.2f);
    finger(SDL_FINGERDOWN, 77, 0.5f, 1.0f);
    finger(SDL_FINGERDOWN, 8, 0.3f, 0.3f, SDL_MOUSE_TOUCHID); // the mouse's copy
    finger(SDL_FINGERMOTION, 12, 0.3f, 0.3f);                 // a finger never pressed
    finger(SDL_FINGERUP, 501, 0.2f, 0.0f);
    finger(SDL_FINGERDOWN, 9, 0.9f, 0.5f);
    d.poll(*input);
    using P = PointerInput::Phase;
    // Fractions are scaled to the 1000 x 500 screen with y turned over: (0.1, 0.2) becomes (100,
    // 0.8 * 500 = 400). The mouse's copy and the motion of the unpressed finger leave no sample.
    const PointerInput::Sample expected[] = {{1, P::Press, {100, 400}},
                                             {2, P::Press, {500, 0}},
                                             {1, P::Release, {200, 500}},
                                             {1, P::Press, {900, 250}}};
    std::vector<PointerInput::Sample> samples = d.pointers.take();
    ASSERT_EQ(samples.size(), std::size(expected));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(samples[i].id, expected[i].id);
        EXPECT_EQ(samples[i].phase, expected[i].phase);
        EXPECT_NEAR(samples[i].position.x, expected[i].position.x, 1e-3f);
        EXPECT_NEAR(samples[i].position.y, expected[i].position.y, 1e-3f);
    }
}

TEST(SdlInputFocus, LosingTheFocusLetsGoOfKeysAndPointersWhereTheyWere) {
    // Both ways of leaving the game must have the same effect; the window id set below matters
    // only in the first pass.
    for (Uint32 type : {Uint32(SDL_WINDOWEVENT), Uint32(SDL_APP_WILLENTERBACKGROUND)}) {
        SCOPED_TRACE(type);
        auto input = openInput();
        ASSERT_TRUE(input);
        Devices d;
        pushKey(SDL_SCANCODE_UP, true);
        pushMouse(SDL_MOUSEBUTTONDOWN, 100, 20);
        pushMouse(SDL_MOUSEMOTION, 110, 30);
        pushFinger(SDL_FINGERDOWN, 5, {640, 360});
        d.poll(*input);
        (void)d.pointers.take();
        SDL_Event e{};
        e.type = type;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        push(e);
        // These late releases are far from where the pointers were. They must neither add samples
        // nor move the releases that losing the focus has already made.
        pushMouse(SDL_MOUSEBUTTONUP, 500, 500); // the press it belonged to is gone
        pushFinger(SDL_FINGERUP, 5, {10, 10});
        d.poll(*input);
        EXPECT_TRUE(d.keyboard.released(Key::Up));
        std::vector<PointerInput::Sample> samples = d.pointers.take();
        ASSERT_EQ(samples.size(), 2u) << "one release each, none twice";
        EXPECT_EQ(samples[0].id, 0);
        EXPECT_EQ(samples[0].phase, PointerInput::Phase::Release);
        // The release is placed at the last motion, (110, 30) turned over to 720 - 30 = 690, and
        // not at the press.
        EXPECT_EQ(samples[0].position, (Vector2{110, 690}));
        EXPECT_EQ(samples[1].id, 1);
        EXPECT_EQ(samples[1].phase, PointerInput::Phase::Release);
        EXPECT_NEAR(samples[1].position.x, 640, 1e-3f);
        EXPECT_NEAR(samples[1].position.y, 360, 1e-3f);
    }
}

// The wheel in the middle of the screen (centre 640, 360) and a pedal at the lower right.
TEST(SdlInputTouch, OneFingerTurnsTheWheelWhileAnotherHoldsThePedal) {
    auto input = openInput();
    ASSERT_TRUE(input);
    TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR, std::move(input));
    world.load(R"({"objects": [
      {"id": "wheel", "name": "WheelGraphic", "components": [{"type": "Image"}, {"type": "UiRect",
        "fields": {"offsetMin": [-100, -100], "offsetMax": [100, 100]}}]},
      {"id": "pedal", "name": "Pedal", "components": [{"type": "Image"}, {"type": "UiRect",
        "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "offsetMin": [-200, 20],
                   "offsetMax": [-20, 220]}}]},
      {"id": "ctl", "name": "Controls", "components": [{"type": "SteeringWheel", "fields": {
        "UI_Element": {"object": "wheel"}}}]}]})");
    world.step();
    Ref<SteeringWheel> wheel = world.scene().find("Controls")->component<SteeringWheel>();
    bool pedal = false;
    auto& events = world.scene().find("Pedal")->addComponent<PointerEvents>();
    events.add(PointerEvents::Kind::Down, [&](const PointerEvent&) { pedal = true; });
    events.add(PointerEvents::Kind::Up, [&](const PointerEvent&) { pedal = false; });

    // The point is 80 above the centre, inside the wheel's 100 either way. The pedal is anchored
    // to the lower right corner and covers x 1080 to 1260 and y 20 to 220, so (1160, 120) lies
    // inside it.
    pushFinger(SDL_FINGERDOWN, 501, {640, 440}); // the top of the wheel
    pushFinger(SDL_FINGERDOWN, 77, {1160, 120}); // the pedal
    world.step();
    EXPECT_TRUE(wheel->held());
    EXPECT_TRUE(pedal);
    // From the centre the finger goes from (0, 80) over (57, 57) to (80, 0), a quarter turn
    // clockwise, which the wheel counts as positive. Both motions arrive in one step.
    pushFinger(SDL_FINGERMOTION, 501, {697, 417}); // 45 degrees round
    pushFinger(SDL_FINGERMOTION, 501, {720, 360}); // 90
    // A small move within the pedal, which must not count as letting go of it.
    pushFinger(SDL_FINGERMOTION, 77, {1150, 130});
    world.step();
    EXPECT_NEAR(wheel->GetAngle(), 90, 0.5f);
    EXPECT_TRUE(pedal);
    pushFinger(SDL_FINGERUP, 77, {1150, 130});
    world.step();
    EXPECT_FALSE(pedal) << "lifting the pedal finger";
    EXPECT_TRUE(wheel->held()) << "leaves the wheel held";
    pushFinger(SDL_FINGERUP, 501, {720, 360});
    world.step();
    EXPECT_FALSE(wheel->held());
}

} // namespace
} // namespace hh::test
