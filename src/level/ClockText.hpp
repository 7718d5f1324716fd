#pragma once

#include <string>

namespace hh {

/// A running clock read at some elapsed time: whole minutes, whole seconds within the
/// minute (both held in floats, as the clocks keep them) and the text "MM:SS".
struct ClockReading {
    float minutes = 0;
    float seconds = 0;
    std::string text;
};

/// The clock after `elapsed` seconds: minutes = floor(elapsed / 60), seconds =
/// floor(fmod(elapsed, 60)), each shown with at least two digits (01:01 after 61.7 s;
/// 100 minutes and more print in full).
ClockReading readClock(double elapsed);

/// A number as the game prints it plainly: whole values without a decimal point (99, 0),
/// others in the shortest form that reads back the same (2.5).
std::string plainNumber(float value);

/// The finish menu's time shape: `minutes` plainly, with "0" before it when below 10, a
/// colon, and floor(`seconds`) likewise (03:07; 00:00 for nothing recorded).
std::string finishTimeText(float minutes, float seconds);

} // namespace hh
