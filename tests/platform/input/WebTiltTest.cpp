// The browser's motion readings as the game's accelerometer: m/s² in the device's axes
// become g in the screen's, turned by the screen's orientation angle as a phone's own sensor
// is turned; the page's other devices keep their input.
#include "platform/input/WebTilt.hpp"
#include "platform/input/Accelerometer.hpp"
#include "platform/input/Keyboard.hpp"
#include "platform/input/PointerInput.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace hh::test {
namespace {

constexpr float g = 9.80665f;

TEST(WebTilt, ReadingsBecomeGInTheScreensAxes) {
    const struct {
        const char* held;
        Vector3 reading;
        double angle;
        Vector3 out;
    } cases[] = {
        {"flat, face up", {0, 0, g}, 0, {0, 0, -1}},
        {"upright in portrait", {0, g, 0}, 0, {0, -1, 0}},
        {"upright in landscape, top to the left", {g, 0, 0}, 90, {0, -1, 0}},
        {"upright in landscape, top to the right", {-g, 0, 0}, 270, {0, -1, 0}},
        {"the same as the older window.orientation gives it", {-g, 0, 0}, -90, {0, -1, 0}},
        {"upside down in portrait", {0, -g, 0}, 180, {0, -1, 0}},
        {"landscape, tilted and leaning back",
         {g * 0.8f, g * 0.3f, g * 0.5f},
         90,
         {0.3f, -0.8f, -0.5f}},
        {"an angle between quarter turns goes to the nearest", {g, 0, 0}, 80, {0, -1, 0}},
        {"no angle: the natural orientation", {0, g, 0}, NAN, {0, -1, 0}},
        {"broken readings stay in range", {NAN, 1e9f, 0}, 0, {0, -16, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        const Vector3 v = WebTilt::inScreenAxes(c.reading, c.angle);
        EXPECT_NEAR(v.x, c.out.x, 1e-6f);
        EXPECT_NEAR(v.y, c.out.y, 1e-6f);
        EXPECT_NEAR(v.z, c.out.z, 1e-6f);
    }
}

TEST(WebTilt, TheLatestReadingSetsTheAccelerometerAfterTheDevicesPoll) {
    struct Devices : InputBackend {
        int polls = 0;
        void poll(InputDevices d, std::uint64_t) override {
            ++polls;
            d.keyboard.setDown(Key::Up, true);
            d.accelerometer.acceleration = {0.5f, 0.5f, 0.5f};
        }
    };
    auto owned = std::make_unique<Devices>();
    Devices& devices = *owned;
    WebTilt tilt(std::move(owned));
    Keyboard keyboard;
    Accelerometer accelerometer;
    PointerInput pointers;
    const InputDevices d{keyboard, accelerometer, pointers};

    tilt.poll(d, 1); // no reading yet: the devices' own stands
    EXPECT_EQ(accelerometer.acceleration, (Vector3{0.5f, 0.5f, 0.5f}));
    tilt.reading({0, 0, g}, 0);
    tilt.reading({0, g, 0}, 0);
    tilt.poll(d, 2);
    EXPECT_EQ(devices.polls, 2);
    EXPECT_TRUE(keyboard.held(Key::Up));
    EXPECT_NEAR(accelerometer.acceleration.y, -1, 1e-6f);
    EXPECT_NEAR(accelerometer.acceleration.z, 0, 1e-6f);

    WebTilt alone(nullptr); // the page without other devices
    alone.reading({0, 0, g}, 0);
    alone.poll(d, 3);
    EXPECT_NEAR(accelerometer.acceleration.z, -1, 1e-6f);
}

} // namespace
} // namespace hh::test
