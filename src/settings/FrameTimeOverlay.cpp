/*
 * Smooths the frame time and draws it as text, with the look left to subclasses. The stored option
 * is read at creation; after that onFrame updates the average and onOverlay formats it, asks
 * layout for the rectangle and style, draws the label and keeps a copy of what was drawn.
 */
#include "settings/FrameTimeOverlay.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/ui/Overlay.hpp"
#include "progress/ProgressKeys.hpp"

#include <array>
#include <cstdio>
#include <limits>

namespace hh {

std::string frameTimeText(float deltaTime) {
    // While time stands still the frame time is 0 and the rate has no bound.
    double fps = deltaTime > 0 ? 1.0 / deltaTime : std::numeric_limits<double>::infinity();
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.1f ms (%.0f fps)", deltaTime * 1000.0, fps);
    return buffer.data();
}

void FrameTimeOverlay::onCreate() {
    setEnabled(isYes(engine().prefs(), keys::kShowFPS));
}

void FrameTimeOverlay::onFrame() {
    // Moves a tenth of the way to the new value: from 0, steady frames of 0.020 s give 0.002, then
    // 0.0038.
    deltaTime += (engine().time().frameTime() - deltaTime) * kSmoothing;
}

void FrameTimeOverlay::onOverlay() {
    const Screen& screen = engine().screen();
    // The subclass decides height, font, alignment and colour; width and text are filled in here,
    // replacing whatever it set.
    FrameTimeText drawn = layout(screen.height);
    drawn.width = screen.width;
    drawn.text = frameTimeText(deltaTime);
    Overlay::TextStyle style;
    style.alignment = drawn.alignment == FrameTimeText::Alignment::UpperCenter
                          ? Overlay::Alignment::UpperCenter
                          : Overlay::Alignment::UpperLeft;
    style.fontSize = drawn.fontSize;
    style.color = drawn.color;
    Overlay::of(*this).label(
        {0, 0, static_cast<float>(drawn.width), static_cast<float>(drawn.height)}, drawn.text,
        style);
    // Moving comes last because the label call above still reads the text.
    shown_ = std::move(drawn);
}

} // namespace hh
