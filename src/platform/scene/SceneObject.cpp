/*
 * Keeps a scene object's place in the hierarchy in step with its effective active state. setActive
 * and setParent both end in refreshActive, which caches the result in activeInHierarchy_ and
 * passes a change on to components and children. Parent and child links are raw pointers that
 * setParent updates in pairs. Destruction is only queued with the scene here.
 */
#include "platform/scene/SceneObject.hpp"

#include "platform/scene/Scene.hpp"

#include <algorithm>

namespace hh {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk: under an inactive parent an object's own flag can flip
    // without a single call.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Parents first on the way up, so a panel's components are created before its children's.
    if (now) {
        // Indexes with size() reread each turn stay valid if a call made here appends to the list;
        // iterators would not.
        for (std::size_t i = 0; i < components_.size(); ++i)
            components_[i]->refreshCalls();
        for (std::size_t i = 0; i < children_.size(); ++i)
            children_[i]->refreshActive(true);
    } else {
        for (std::size_t i = 0; i < children_.size(); ++i)
            children_[i]->refreshActive(false);
        for (std::size_t i = 0; i < components_.size(); ++i)
            components_[i]->refreshCalls();
    }
}

Status SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return {};
    // Runs before anything is changed, so a refusal leaves both hierarchies intact. A null parent
    // skips the loop.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this)
            return Status::failure("Cannot make '" + name_ +
                                   "' a child of itself or of its own descendant");
    // Read before parent_ changes, because the world pose is derived through the old parent.
    Vector3 worldPos = transform_.position();
    Quaternion worldRot = transform_.rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    return {};
}

SceneObject& SceneObject::child(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= children_.size())
        throw RefError("'" + name_ + "' has no child " + std::to_string(index) + " (it has " +
                       std::to_string(children_.size()) + ")");
    return *children_[static_cast<std::size_t>(index)];
}

Ref<SceneObject> SceneObject::findChild(std::string_view name) const {
    for (SceneObject* c : children_) {
        // A destroyed match is passed over, though its descendants are still searched.
        if (c->name_ == name && c->alive()) return Ref<SceneObject>(c);
        if (auto r = c->findChild(name)) return r;
    }
    return {};
}

Component& SceneObject::attach(std::shared_ptr<Component> component, std::string typeName) {
    Component& c = *component;
    c.object_ = this;
    c.type_ = std::move(typeName);
    // The reference c outlives this move, since the vector now owns the same component.
    components_.push_back(std::move(component));
    scene_.registerComponent(c);
    c.refreshCalls();
    return c;
}

void SceneObject::destroy() {
    if (destroyQueued_ || destroyed_) return;
    scene_.queueDestroy(*this);
}

} // namespace hh
