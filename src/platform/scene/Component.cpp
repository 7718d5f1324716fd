#include "platform/scene/Component.hpp"

#include "platform/scene/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
}
Engine& Component::engine() const {
    return object_->scene().engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshCalls();
}

void Component::refreshCalls() {
    if (!object_ || destroyed_ || !object_->scene().live()) return;
    Engine& e = engine();
    bool active = object_->activeInHierarchy();
    // Creation follows the object's activity alone: a disabled component is still created.
    if (active && !created_) {
        created_ = true;
        e.guarded(*this, "creation", [&] { onCreate(); });
    }
    bool shouldBeLive = object_->activeInHierarchy() && enabled_ && created_ && !destroyed_;
    if (shouldBeLive && !live_) {
        live_ = true;
        e.guarded(*this, "enabled", [&] { onEnabled(); });
    } else if (!shouldBeLive && live_) {
        live_ = false;
        e.guarded(*this, "disabled", [&] { onDisabled(); });
    }
}

void Component::startRoutine(Routine routine) {
    engine().startRoutine(*this, std::move(routine));
}

void Component::stopRoutines() {
    engine().stopRoutines(*this);
}

} // namespace hh
