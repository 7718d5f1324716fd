#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/scene/SceneSystem.hpp"
#include "platform/ui/PointerEvent.hpp"

#include <map>

namespace hh {

class Scene;
class SceneObject;

/// Takes a scene's pointer presses, moves and releases to its user interface. A press goes
/// to the topmost active element under it (the last in hierarchy order with a `UiRect`),
/// then up to the nearest object that listens (a `PointerListener`, a Button, a Toggle, a
/// Slider); that one also gets the pointer's moves and its release, wherever the pointer has
/// gone. A button is clicked and a toggle flipped when the pointer is released over the one
/// it was pressed on; a slider follows the pointer across its rectangle. Each pointer id is
/// routed on its own, so several fingers can hold several elements.
class PointerRouter : public SceneSystem {
public:
    explicit PointerRouter(Scene& scene) : scene_(scene) {}

    void press(int id, Vector2 position);
    void move(int id, Vector2 position);
    void release(int id, Vector2 position);

    /// The topmost active element whose rectangle holds `position`, or null.
    SceneObject* elementAt(Vector2 position) const;
    /// The object that a press at `position` reaches, or null.
    SceneObject* receiverAt(Vector2 position) const;
    /// The object pointer `id` holds, or null when it is up or its object is gone.
    SceneObject* held(int id) const;
    /// Whether a pointer pressed on `object` holds it and is over it now (a button drawn
    /// pressed: its release there would click it).
    bool pressed(const SceneObject& object) const;

private:
    struct Held {
        Ref<SceneObject> target;
        Vector2 last, pressedAt;
    };
    /// Ends pointer `id`'s hold at `position`: its last drag, its release, and its click
    /// when `mayClick`.
    void finish(int id, Vector2 position, bool mayClick);
    Scene& scene_;
    std::map<int, Held> held_;
};

} // namespace hh
