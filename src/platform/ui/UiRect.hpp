#pragma once

#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/Component.hpp"

#include <array>
#include <string_view>

namespace hh {

class Scene;

/// The layout rectangle of a user-interface element, in screen pixels from the bottom-left
/// corner, y up. Its edges sit at anchors (fractions of the parent rectangle, 0..1) plus
/// offsets in layout units (each `UiScreen::scale()` screen pixels); the parent rectangle is
/// the nearest ancestor's `UiRect`, or the drawn area of the screen (`UiScreen::view`: the
/// whole screen, or the box of a camera of a fixed shape). What it answers (boxes, placements,
/// corners, hit tests) is in screen pixels. It turns about its pivot by its local Euler angles
/// (degrees; only the angle about z turns it in the plane of the screen, positive
/// anticlockwise), and its children with it. A rectangle marked `safeArea` is laid out in the
/// screen's safe area (`UiScreen::safeInsets`) instead: a frame for the elements under it
/// (the HUD, the on-screen controls), never hit by a pointer itself; it is meant for a top
/// rectangle.
class UiRect : public Component {
public:
    static constexpr std::string_view kType = "UiRect";

    Vector2 anchorMin{0.5f, 0.5f}; ///< bottom-left edge, fraction of the parent rectangle
    Vector2 anchorMax{0.5f, 0.5f}; ///< top-right edge, fraction of the parent rectangle
    Vector2 offsetMin{-50, -50};   ///< layout units from the bottom-left anchor to the corner
    Vector2 offsetMax{50, 50};     ///< layout units from the top-right anchor to the corner
    Vector2 pivot{0.5f, 0.5f};     ///< the point it turns about, fraction of its own size
    Vector3 localEulerAngles;      ///< degrees, relative to the parent rectangle
    bool safeArea = false;         ///< laid out in the screen's safe area, not the parent

    void describeFields(Fields& f) override;

    /// An upright box: its bottom-left and top-right corners.
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        /// Whether `p` is inside, edges included (with a hair of slack, so a point on an
        /// edge of a turned rectangle still counts).
        bool holds(Vector2 p) const {
            const float e = 1e-3f;
            return p.x >= min.x - e && p.x <= max.x + e && p.y >= min.y - e && p.y <= max.y + e;
        }
    };
    /// Where an element sits on the screen: its box before its turn (in its own unturned
    /// frame, which shares its parent's coordinates) and the turn and shift that carry points
    /// of that frame to the screen (pixels from the bottom-left, y up). Drawing and pointer hit
    /// tests both place elements with `placeIn`, so what is drawn is what is hit.
    struct Placement {
        Box box;
        float cos = 1, sin = 0; ///< the turn to the screen
        Vector2 shift;          ///< then this offset, pixels
        float scale = 1;        ///< screen pixels per layout unit (offsets, font sizes)
        Box safe;               ///< the screen's safe area (pixels), for `safeArea` frames
        /// A point of the unturned frame on the screen.
        Vector2 toScreen(Vector2 local) const {
            return {cos * local.x - sin * local.y + shift.x,
                    sin * local.x + cos * local.y + shift.y};
        }
        /// A screen point in the unturned frame.
        Vector2 fromScreen(Vector2 screen) const {
            const Vector2 d = screen - shift;
            return {cos * d.x + sin * d.y, -sin * d.x + cos * d.y};
        }
        /// Whether a screen point falls inside the box, turns included.
        bool holds(Vector2 screen) const { return box.holds(fromScreen(screen)); }
        /// Whether it is turned at all.
        bool turned() const { return sin != 0 || cos != 1; }
    };
    /// The drawn area of the screen of `scene` as a placement, with the screen's UI scale:
    /// the parent of every top rectangle.
    static Placement screenPlacement(const Scene& scene);
    /// Screen pixels per layout unit on the screen of `scene` (1 where it has no reference).
    static float uiScale(const Scene& scene);
    /// Its placement, given its parent's (the nearest ancestor rectangle's, or the screen's).
    Placement placeIn(const Placement& parent) const;
    /// Its placement on the screen now, laid out from the screen down.
    Placement placement() const;

    /// The rectangle before its turn, in its parent's unturned frame (pixels).
    Box localBox() const;
    /// Width and height in pixels.
    Vector2 size() const { return localBox().size(); }
    /// The four corners on the screen, turns included: bottom-left, top-left, top-right,
    /// bottom-right. The user interface is an overlay, so these are also its world corners.
    std::array<Vector2, 4> worldCorners() const;
    /// A point of the rectangle's unturned frame on the screen.
    Vector2 toScreen(Vector2 local) const;
    /// A screen point in the rectangle's unturned frame.
    Vector2 fromScreen(Vector2 screen) const;
    /// Whether a screen point falls inside the rectangle (edges included), turns included.
    bool contains(Vector2 screenPoint) const;
    /// Sets the turn relative to the parent rectangle, Euler angles in degrees.
    void setLocalEulerAngles(Vector3 degrees) { localEulerAngles = degrees; }
    /// The nearest ancestor's rectangle, or null for one laid out on the screen.
    const UiRect* parentRect() const;

    // For walks down the hierarchy that carry the parent's frame along (hit tests).
    /// The drawn area of the screen of `scene` as a box (pixels).
    static Box screenBox(const Scene& scene);
    /// The screen's safe area as a box (pixels): the whole screen inset by its safe insets.
    static Box safeBox(const Scene& scene);
    /// The rectangle before its turn, given its parent's box and the pixels per layout unit.
    Box boxIn(const Box& parent, float scale) const;

private:
    Box parentBox() const;
};

} // namespace hh
