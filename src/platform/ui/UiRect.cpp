/*
 * Works out where a rectangle lies from its anchors, offsets, pivot and turn. A placement is built
 * from the screen down: `placeIn` takes the parent's placement and adds one level, and `placement`
 * climbs to the topmost rectangle and applies it on the way back. Points, corners and hit tests
 * then go through that placement, while `localBox` follows the same chain without turns. Nothing
 * is cached, so a change to a field or to the screen shows in the next call.
 */
#include "platform/ui/UiRect.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/UiScreen.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hh {

namespace {

// Anticlockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1).
Vector2 turned(Vector2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 scaled(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

void UiRect::describeFields(Fields& f) {
    f.field<&UiRect::anchorMin>(*this)
        .field<&UiRect::anchorMax>(*this)
        .field<&UiRect::offsetMin>(*this)
        .field<&UiRect::offsetMax>(*this)
        .field<&UiRect::pivot>(*this)
        .field<&UiRect::localEulerAngles>(*this)
        .field<&UiRect::safeArea>(*this);
}

// Ancestors without a UiRect are passed over, so a plain grouping object does not interrupt the
// layout.
const UiRect* UiRect::parentRect() const {
    for (SceneObject* o = object().parent(); o; o = o->parent())
        if (Ref<UiRect> r = o->component<UiRect>()) return r.get();
    return nullptr;
}

UiRect::Box UiRect::screenBox(const Scene& scene) {
    const auto* s = scene.context().services().find<UiScreen>();
    if (!s) return {{0, 0}, {1280, 720}};
    const PixelBox v = s->view();
    const Vector2 min{static_cast<float>(v.x), static_cast<float>(v.y)};
    return {min, min + Vector2{static_cast<float>(v.width), static_cast<float>(v.height)}};
}

UiRect::Box UiRect::safeBox(const Scene& scene) {
    const Box screen = screenBox(scene);
    const auto* s = scene.context().services().find<UiScreen>();
    if (!s) return screen;
    // The insets are measured from the screen's edges, where the notch and the home bar are:
    // bars beside a drawn area of fixed shape already keep it clear of them, so the safe box
    // is the drawn area within the screen's safe area, not the drawn area inset again.
    const UiScreen::Insets in = s->safeInsets();
    const Vector2 whole = s->size();
    const Vector2 safeMin{in.left, in.bottom}, safeMax{whole.x - in.right, whole.y - in.top};
    // Takes the tighter limit on each side: with a left inset of 108, a drawn area starting at x
    // 200 keeps 200, while one starting at 0 moves in to 108.
    return {Vector2{std::max(screen.min.x, safeMin.x), std::max(screen.min.y, safeMin.y)},
            Vector2{std::min(screen.max.x, safeMax.x), std::min(screen.max.y, safeMax.y)}};
}

float UiRect::uiScale(const Scene& scene) {
    if (auto* s = scene.context().services().find<UiScreen>()) return s->scale();
    return 1;
}

UiRect::Box UiRect::parentBox() const {
    if (safeArea) return safeBox(scene());
    if (const UiRect* parent = parentRect()) return parent->localBox();
    return screenBox(scene());
}

// Scale applies to the offsets but not to the anchors, which are fractions of a size already in
// pixels. In a parent 1280 wide, anchors at 0.5 with offsets of -50 and 50 at scale 2 span 540 to
// 740.
UiRect::Box UiRect::boxIn(const Box& p, float scale) const {
    return {p.min + scaled(anchorMin, p.size()) + offsetMin * scale,
            p.min + scaled(anchorMax, p.size()) + offsetMax * scale};
}

UiRect::Box UiRect::localBox() const {
    return boxIn(parentBox(), uiScale(scene()));
}

UiRect::Placement UiRect::screenPlacement(const Scene& scene) {
    return {screenBox(scene), 1, 0, {}, uiScale(scene), safeBox(scene)};
}

UiRect::Placement UiRect::placeIn(const Placement& parent) const {
    Placement p;
    // The safe area replaces just the parent's box; the parent's turn and shift still apply below.
    p.box = boxIn(safeArea ? parent.safe : parent.box, parent.scale);
    p.scale = parent.scale;
    p.safe = parent.safe;
    const float r = localEulerAngles.z * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    // Own frame to parent frame: about the pivot, q = at + turn(p - at); then the parent's.
    p.cos = parent.cos * c - parent.sin * s;
    // With the line above, these are the angle-sum formulas, so the stored turn is the parent's
    // plus this one.
    p.sin = parent.sin * c + parent.cos * s;
    const Vector2 at = p.box.min + scaled(pivot, p.box.size());
    // The part of the turn about the pivot that does not depend on the point. For a pivot at (100,
    // 0) and 90 degrees it is (100, -100), which brings the turned pivot (0, 100) back to (100,
    // 0).
    const Vector2 atInParent = at - turned(at, localEulerAngles.z);
    p.shift = parent.toScreen(atInParent);
    return p;
}

// Recurses through all ancestor rectangles on each call; a walk down the tree can carry the
// placement along and call `placeIn` instead.
UiRect::Placement UiRect::placement() const {
    const UiRect* parent = parentRect();
    return placeIn(parent ? parent->placement() : screenPlacement(scene()));
}

Vector2 UiRect::toScreen(Vector2 local) const {
    return placement().toScreen(local);
}

Vector2 UiRect::fromScreen(Vector2 screen) const {
    return placement().fromScreen(screen);
}

// Starts at the bottom-left, unlike the draw list's quads, which start at the top-left, so the two
// arrays are not interchangeable.
std::array<Vector2, 4> UiRect::worldCorners() const {
    const Placement p = placement();
    const Box& b = p.box;
    return {p.toScreen(b.min), p.toScreen({b.min.x, b.max.y}), p.toScreen(b.max),
            p.toScreen({b.max.x, b.min.y})};
}

bool UiRect::contains(Vector2 screenPoint) const {
    return placement().holds(screenPoint);
}

} // namespace hh
