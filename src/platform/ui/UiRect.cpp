#include "platform/ui/UiRect.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/UiScreen.hpp"

#include <cmath>
#include <numbers>

namespace hh {

namespace {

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
        .field<&UiRect::localEulerAngles>(*this);
}

const UiRect* UiRect::parentRect() const {
    for (SceneObject* o = object().parent(); o; o = o->parent())
        if (Ref<UiRect> r = o->component<UiRect>()) return r.get();
    return nullptr;
}

UiRect::Box UiRect::parentBox() const {
    if (const UiRect* parent = parentRect()) return parent->localBox();
    Vector2 screen{1280, 720};
    if (auto* s = scene().context().services().find<UiScreen>()) screen = s->size();
    return {{0, 0}, screen};
}

UiRect::Box UiRect::localBox() const {
    const Box p = parentBox();
    return {p.min + scaled(anchorMin, p.size()) + offsetMin,
            p.min + scaled(anchorMax, p.size()) + offsetMax};
}

Vector2 UiRect::toScreen(Vector2 local) const {
    const Box box = localBox();
    const Vector2 at = box.min + scaled(pivot, box.size());
    const Vector2 inParent = at + turned(local - at, localEulerAngles.z);
    const UiRect* parent = parentRect();
    return parent ? parent->toScreen(inParent) : inParent;
}

Vector2 UiRect::fromScreen(Vector2 screen) const {
    const UiRect* parent = parentRect();
    const Vector2 inParent = parent ? parent->fromScreen(screen) : screen;
    const Box box = localBox();
    const Vector2 at = box.min + scaled(pivot, box.size());
    return at + turned(inParent - at, -localEulerAngles.z);
}

std::array<Vector2, 4> UiRect::worldCorners() const {
    const Box b = localBox();
    return {toScreen(b.min), toScreen({b.min.x, b.max.y}), toScreen(b.max),
            toScreen({b.max.x, b.min.y})};
}

bool UiRect::contains(Vector2 screenPoint) const {
    const Box b = localBox();
    const Vector2 p = fromScreen(screenPoint);
    // A hair of slack, so a point on an edge of a turned rectangle still counts.
    const float e = 1e-3f;
    return p.x >= b.min.x - e && p.x <= b.max.x + e && p.y >= b.min.y - e && p.y <= b.max.y + e;
}

} // namespace hh
