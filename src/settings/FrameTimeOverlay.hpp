#pragma once

#include "platform/core/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/OverlayListener.hpp"

#include <string>

namespace hh {

/// What a frame-time overlay draws: a line of text in a rectangle at the screen's top-left
/// corner, the screen's full width, in pixels.
struct FrameTimeText {
    enum class Alignment { UpperLeft, UpperCenter };

    std::string text; ///< "20.0 ms (50 fps)"
    int width = 0;
    int height = 0;
    int fontSize = 0;
    Alignment alignment = Alignment::UpperLeft;
    Color color = Color::black();
};

/// The text for a smoothed frame time of `deltaTime` seconds: milliseconds with one
/// decimal, frames per second with none ("inf" while the frame time is 0).
std::string frameTimeText(float deltaTime);

/// A frame-time overlay, shown only when the "ShowFPS" option is on: smooths the game's
/// frame time every frame and draws it as milliseconds and frames per second. The two kinds
/// differ only in how they lay the text out.
class FrameTimeOverlay : public Component, public OverlayListener {
public:
    /// Smoothing factor per frame: each frame moves the shown time this part of the way.
    static constexpr float kSmoothing = 0.1f;

    void onCreate() override;
    void onFrame() override;
    void onOverlay() override;

    /// The smoothed frame time, in game seconds; 0 until the first frame.
    float smoothedFrameTime() const { return deltaTime; }
    /// What the overlay drew last (empty text before it first drew).
    const FrameTimeText& shown() const { return shown_; }

protected:
    /// The rectangle's height, the font size, alignment and colour for a screen `h` pixels
    /// high.
    virtual FrameTimeText layout(int h) const = 0;

private:
    float deltaTime = 0;
    FrameTimeText shown_;
};

} // namespace hh
