/*
 * Turns changes of a component's state into its creation, enabled and disabled calls. refreshCalls
 * compares what the flags and the object's activity ask for with live_, which records the last of
 * those calls made, and makes just the missing one. Routines are passed on to the scene's context
 * with this component as owner.
 */
#include "platform/scene/Component.hpp"

#include "platform/scene/GuardedCall.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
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
    bool active = object_->activeInHierarchy();
    // Creation follows the object's activity alone: a disabled component is still created.
    if (active && !created_) {
        created_ = true;
        callGuarded(*this, "creation", [&] { onCreate(); });
    }
    // Activity is read again because onCreate may have changed it.
    bool shouldBeLive = object_->activeInHierarchy() && enabled_ && created_ && !destroyed_;
    if (shouldBeLive && !live_) {
        // Set before the hook runs, so a nested refreshCalls from inside it does not repeat the
        // call.
        live_ = true;
        object_->scene().calls().update(*this);
        callGuarded(*this, "enabled", [&] { onEnabled(); });
    } else if (!shouldBeLive && live_) {
        live_ = false;
        object_->scene().calls().update(*this);
        callGuarded(*this, "disabled", [&] { onDisabled(); });
    }
}

void Component::startRoutine(Routine routine) {
    scene().context().routines().start(*this, std::move(routine));
}

void Component::stopRoutines() {
    scene().context().routines().stop(*this);
}

} // namespace hh
