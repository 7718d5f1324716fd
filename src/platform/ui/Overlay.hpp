#pragma once

#include "platform/core/Color.hpp"
#include "platform/ui/TextAnchor.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace hh {

class Component;

/// The immediate-mode overlay that `OverlayListener`s draw into, over everything else of
/// the frame. Its rectangles are in screen pixels from the top-left corner, y down. It keeps
/// what was drawn in the last frame: the headless twin's record, and what a backend presents.
class Overlay {
public:
    /// Where text sits in its rectangle.
    using Alignment = TextAnchor;
    /// A rectangle of the overlay: pixels from the top-left corner of the screen, y down.
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };
    /// How text is drawn.
    struct TextStyle {
        Alignment alignment = Alignment::UpperLeft;
        int fontSize = 14; ///< pixels
        Color color = Color::white();
    };
    /// One piece of text drawn.
    struct Text {
        Rect rect;
        std::string text;
        TextStyle style;
    };

    /// The overlay a component's engine draws (throws when the scene runs without one).
    static Overlay& of(const Component& component);

    /// Draws `text` in `rect` with `style`, this frame.
    void label(Rect rect, std::string_view text, TextStyle style);
    /// The same in the default style (upper left, 14 pixels, white).
    void label(Rect rect, std::string_view text);
    /// What has been drawn since the frame's overlay began, in order.
    const std::vector<Text>& texts() const { return texts_; }
    /// Starts a frame's overlay: what the last one drew is dropped.
    void beginFrame() { texts_.clear(); }

private:
    std::vector<Text> texts_;
};

} // namespace hh
