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

UiRect::Box UiRect::screenBox(const Scene& scene) {
    Vector2 screen{1280, 720};
    if (auto* s = scene.context().services().find<UiScreen>()) screen = s->size();
    return {{0, 0}, screen};
}

UiRect::Box UiRect::parentBox() const {
    if (const UiRect* parent = parentRect()) return parent->localBox();
    return screenBox(scene());
}

UiRect::Box UiRect::boxIn(const Box& p) const {
    return {p.min + scaled(anchorMin, p.size()) + offsetMin,
            p.min + scaled(anchorMax, p.size()) + offsetMax};
}

UiRect::Box UiRect::localBox() const {
    return boxIn(parentBox());
}

Vector2 UiRect::intoOwnFrame(Vector2 inParent, const Box& own) const {
    const Vector2 at = own.min + scaled(pivot, own.size());
    return at + turned(inParent - at, -localEulerAngles.z);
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
    return intoOwnFrame(parent ? parent->fromScreen(screen) : screen, localBox());
}

std::array<Vector2, 4> UiRect::worldCorners() const {
    const Box b = localBox();
    return {toScreen(b.min), toScreen({b.min.x, b.max.y}), toScreen(b.max),
            toScreen({b.max.x, b.min.y})};
}

bool UiRect::contains(Vector2 screenPoint) const {
    return localBox().holds(fromScreen(screenPoint));
}

} // namespace hh
