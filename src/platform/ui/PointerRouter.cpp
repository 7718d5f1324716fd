#include "platform/ui/PointerRouter.hpp"

#include "platform/scene/GuardedCall.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ModalPanel.hpp"
#include "platform/ui/PointerListener.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRect.hpp"

#include <algorithm>

namespace hh {

namespace {

bool listens(const SceneObject& o) {
    for (auto& c : o.allComponents()) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (dynamic_cast<PointerListener*>(c.get()) || dynamic_cast<Button*>(c.get()) ||
            dynamic_cast<Toggle*>(c.get()) || dynamic_cast<Slider*>(c.get()))
            return true;
    }
    return false;
}

/// Walks down from `o` with the placement of the nearest rectangle above it, so each
/// rectangle is laid out once per walk, as the drawing lays it out. A modal panel covers the
/// whole screen: it is under every point, inside it or not.
void topmostUnder(SceneObject& o, Vector2 p, const UiRect::Placement& parent, SceneObject*& found) {
    if (!o.alive() || !o.activeInHierarchy()) return;
    UiRect::Placement placed = parent;
    if (Ref<UiRect> rect = o.component<UiRect>()) {
        placed = rect->placeIn(parent);
        // A safe-area frame only places what is under it: a press beside its elements
        // goes to what lies below it, as without the frame.
        if (rect->enabled() && !rect->safeArea && (placed.holds(p) || ModalPanel::holds(o)))
            found = &o;
    }
    for (SceneObject* child : o.children())
        topmostUnder(*child, p, placed, found);
}

/// A slider takes the value under the pointer, along its rectangle's width.
void slideTo(SceneObject& o, Vector2 p) {
    Ref<Slider> slider = o.component<Slider>();
    Ref<UiRect> rect = o.component<UiRect>();
    if (!slider || !rect || !slider->isActiveAndEnabled() || !slider->interactable) return;
    const UiRect::Placement placed = rect->placement();
    const UiRect::Box& box = placed.box;
    const float width = box.size().x;
    if (width <= 0) return;
    const float along = std::clamp((placed.fromScreen(p).x - box.min.x) / width, 0.0f, 1.0f);
    callGuarded(*slider, "pointer", [&] {
        slider->setValue(slider->minValue + along * (slider->maxValue - slider->minValue));
    });
}

template <class F> void eachListener(SceneObject& o, F&& f) {
    // A copy: a listener may add components or destroy its object.
    std::vector<std::shared_ptr<Component>> now = o.allComponents();
    for (auto& c : now) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (auto* l = dynamic_cast<PointerListener*>(c.get()))
            callGuarded(*c, "pointer", [&] { f(*l); });
    }
}

} // namespace

SceneObject* PointerRouter::elementAt(Vector2 position) const {
    SceneObject* found = nullptr;
    const UiRect::Placement screen = UiRect::screenPlacement(scene_);
    for (auto& o : scene_.objects())
        if (!o->parent()) topmostUnder(*o, position, screen, found);
    return found;
}

SceneObject* PointerRouter::receiverAt(Vector2 position) const {
    // A press does not pass a modal panel on its way up: what holds the panel is beneath it.
    for (SceneObject* o = elementAt(position); o; o = o->parent()) {
        if (listens(*o)) return o;
        if (ModalPanel::holds(*o)) return nullptr;
    }
    return nullptr;
}

SceneObject* PointerRouter::held(int id) const {
    auto it = held_.find(id);
    return it == held_.end() ? nullptr : it->second.target.get();
}

bool PointerRouter::pressed(const SceneObject& object) const {
    for (const auto& [id, h] : held_)
        if (h.target.get() == &object && receiverAt(h.last) == &object) return true;
    return false;
}

void PointerRouter::press(int id, Vector2 position) {
    // Finishing at the last known position makes the movement zero, so the old target hears a
    // release without an extra drag, and no click.
    if (held_.contains(id)) finish(id, held_[id].last, false); // its release was lost
    SceneObject* target = receiverAt(position);
    // A press that hits nothing is stored too, with a null target, so sliding onto an element
    // later does not press it.
    held_[id] = {Ref<SceneObject>(target), position, position};
    if (!target) return;
    const PointerEvent e{position, {}, id, position};
    eachListener(*target, [&](PointerListener& l) { l.onPointerDown(e); });
    // Looked up again because a listener may have ended this hold or destroyed the object.
    if (SceneObject* still = held(id)) slideTo(*still, position);
}

void PointerRouter::move(int id, Vector2 position) {
    auto it = held_.find(id);
    if (it == held_.end()) return;
    Held& h = it->second;
    const PointerEvent e{position, position - h.last, id, h.pressedAt};
    if (e.delta == Vector2{}) return;
    // Updated after the delta is taken and even without a usable target, since `pressed` tests
    // this position.
    h.last = position;
    SceneObject* target = h.target.get();
    if (!target || !target->activeInHierarchy()) return;
    eachListener(*target, [&](PointerListener& l) { l.onDrag(e); });
    if (SceneObject* still = held(id)) slideTo(*still, position);
}

void PointerRouter::release(int id, Vector2 position) {
    finish(id, position, true);
}

void PointerRouter::finish(int id, Vector2 position, bool mayClick) {
    if (!held_.contains(id)) return;
    move(id, position); // the last stretch is a drag
    auto it = held_.find(id);
    if (it == held_.end()) return;
    // Copied and erased before the listeners run, so during `onPointerUp` the pointer no longer
    // counts as holding, and a new press made there under the same id is kept.
    const Held h = it->second;
    held_.erase(it);
    SceneObject* target = h.target.get();
    if (!target || !target->activeInHierarchy()) return;
    const PointerEvent e{position, {}, id, h.pressedAt};
    eachListener(*target, [&](PointerListener& l) { l.onPointerUp(e); });
    // Checked after the release listeners, so hiding or covering the element there cancels the
    // click.
    if (!mayClick || !target->activeInHierarchy() || receiverAt(position) != target) return;
    if (Ref<Button> b = target->component<Button>()) b->click();
    if (Ref<Toggle> t = target->component<Toggle>()) t->click();
}

} // namespace hh
