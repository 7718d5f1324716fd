// What reading real devices costs a frame: SDL's queue drained into our state.
#include "platform/input/Accelerometer.hpp"
#include "platform/input/InputAxes.hpp"
#include "platform/input/Keyboard.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/input/SdlInput.hpp"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

namespace {

/// A busy frame: `fingers` fingers each moved once, two keys changed, one stick moved.
void BM_PollBusyFrame(benchmark::State& state) {
    auto opened = hh::SdlInput::open({});
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    hh::SdlInput& input = *opened.value();
    // The virtual pad stands in for hardware. It comes after open because SDL's joystick support
    // must be running before a device can be attached.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    hh::Keyboard keyboard;
    hh::Accelerometer accelerometer;
    hh::PointerInput pointers;
    hh::InputAxes axes;
    const int fingers = static_cast<int>(state.range(0));
    // The presses are queued before timing and drained by the first poll. No finger is lifted, so
    // the later motions belong to fingers already down.
    for (int f = 0; f < fingers; ++f) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = f;
        SDL_PushEvent(&e);
    }
    Sint16 stick = 0;
    bool down = false;
    for (auto _ : state) {
        for (int f = 0; f < fingers; ++f) {
            SDL_Event e{};
            e.type = SDL_FINGERMOTION;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = f;
            e.tfinger.x = 0.5f;
            e.tfinger.y = 0.5f;
            SDL_PushEvent(&e);
        }
        // Keys go down in frames 1, 3, 5 and up in frames 2, 4, 6, so each event is a real change,
        // not a repeat.
        down = !down;
        for (SDL_Scancode code : {SDL_SCANCODE_UP, SDL_SCANCODE_H}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = code;
            SDL_PushEvent(&e);
        }
        // The sum is an int and the cast wraps it: after 31904 comes 32901, stored as -32635. The
        // axis thus differs from the previous frame's in every frame.
        stick = static_cast<Sint16>(stick + 997);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, stick);
        keyboard.beginFrame();
        input.poll({keyboard, accelerometer, pointers, &axes}, 1);
        // Runs after the poll because it reads the keyboard state the poll has just updated.
        axes.update(keyboard, 1.0f / 60);
        benchmark::DoNotOptimize(pointers.take());
    }
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
}
// With 0 fingers only the two keys and the stick remain, the base cost; with 10, twelve events are
// pushed per frame.
BENCHMARK(BM_PollBusyFrame)->Arg(0)->Arg(2)->Arg(10);

} // namespace

BENCHMARK_MAIN();
