#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/TypeName.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentHooks.hpp"
#include "platform/scene/Transform.hpp"

#include <memory>
#include <string>
#include <vector>

namespace hh {

class Scene;

/// An object of a scene: name, tag, layer, active flag, place in the hierarchy, transform
/// and components. It and its components get calls only while active in the hierarchy.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    /// Layer 0..31 (cameras cull by layer); other values are clamped into range.
    int layer() const { return layer_; }
    void setLayer(int layer);

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active, and so are all its ancestors.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Sets the own flag; components that become active get their creation (first time) and
    /// enabled calls, those that stop being active their disabled calls.
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    /// Moves the object under `parent` (null: to the top). With `keepWorldPose` its world
    /// position and rotation stay as they were. Refused, with nothing changed, when `parent`
    /// is the object itself or one of its descendants.
    Status setParent(SceneObject* parent, bool keepWorldPose = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    /// The child at `index`; throws `RefError` when there is none.
    SceneObject& child(int index) const;
    /// The first descendant (depth first) with this name, or empty.
    Ref<SceneObject> findChild(std::string_view name) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    /// False once destroyed; references read as empty from then on.
    bool alive() const { return !destroyed_; }

    /// Adds a component. In a running scene an active object's new component gets its
    /// creation call at once. It takes the frame hooks T overrides.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        c->Component::hooks_ = hooksOf<T>();
        T& ref = *c;
        attach(std::move(c), typeNameOf<T>());
        return ref;
    }
    /// Adds a component made elsewhere (the registry), under its scene type name. It keeps
    /// the hooks the registry gave it; one made by hand takes every hook.
    Component& attach(std::shared_ptr<Component> component, std::string typeName);

    /// The first component of type T on this object, or empty.
    template <class T> Ref<T> component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) return Ref<T>(t);
        return {};
    }
    /// Every component of type T on this object.
    template <class T> std::vector<Ref<T>> components() const {
        std::vector<Ref<T>> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) out.emplace_back(t);
        return out;
    }
    /// The first component of type T on this object or a descendant (depth first); inactive
    /// descendants count only with `includeInactive`.
    template <class T> Ref<T> componentInChildren(bool includeInactive = false) const {
        Ref<T> found;
        visit(includeInactive, [&](const SceneObject& o) {
            if (!found) found = o.component<T>();
            return !found;
        });
        return found;
    }
    /// Every component of type T on this object and its descendants, depth first.
    template <class T>
    std::vector<Ref<T>> componentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        visit(includeInactive, [&](const SceneObject& o) {
            for (auto& r : o.components<T>())
                out.push_back(r);
            return true;
        });
        return out;
    }
    const std::vector<std::shared_ptr<Component>>& allComponents() const { return components_; }

    /// Marks this object and its descendants for destruction at the end of the frame.
    void destroy();

private:
    friend class Scene;
    friend class Engine;

    template <class F> void visit(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_) return;
        if (!f(*this)) return;
        for (auto* c : children_)
            c->visit(includeInactive, f);
    }
    void refreshActive(bool parentActive);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

} // namespace hh
