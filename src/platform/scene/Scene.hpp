#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/CallLists.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/SceneSystem.hpp"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace hh {

class SceneContext;

/// The current world: every scene object, a flat list of their components in creation
/// order, the lists of who takes which call, and the per-scene systems. Built by the
/// loader, run by the engine.
class Scene {
public:
    Scene(SceneContext& context, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    /// The scene's name (the description's file name without ".json").
    const std::string& name() const { return name_; }
    /// The registry, clocks, routines and services the scene runs with.
    SceneContext& context() const { return context_; }
    /// True once the engine runs the scene (creation calls are made as things are added).
    bool live() const { return live_ && holds_ == 0; }

    /// While one exists, components added to the scene wait for their creation calls (a
    /// template copy is built whole before any of its components runs).
    class CallHold {
    public:
        explicit CallHold(Scene& s) : scene_(s) { ++scene_.holds_; }
        ~CallHold() { --scene_.holds_; }
        CallHold(const CallHold&) = delete;
        CallHold& operator=(const CallHold&) = delete;

    private:
        Scene& scene_;
    };
    /// Makes the calls that components of `objects` are due now that nothing holds them.
    void makeDueCalls(const std::vector<SceneObject*>& objects);

    /// Makes a new, active object, at the top or under `parent`.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);

    /// The first active object with this name, or empty.
    Ref<SceneObject> find(std::string_view name) const;
    /// The first active object with this tag, or empty.
    Ref<SceneObject> findWithTag(std::string_view tag) const;
    /// Every active object with this tag.
    std::vector<Ref<SceneObject>> findAllWithTag(std::string_view tag) const;
    /// The first component of type T on an active object, or empty.
    template <class T> Ref<T> findComponent() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && t->alive() && c->object().activeInHierarchy())
                return Ref<T>(t);
        return {};
    }
    /// Every component of type T on active objects.
    template <class T> std::vector<Ref<T>> findComponents() const {
        std::vector<Ref<T>> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && t->alive() && c->object().activeInHierarchy())
                out.emplace_back(t);
        return out;
    }

    /// Marks an object (with its descendants) or a component for destruction at frame end.
    void destroy(SceneObject& object) { object.destroy(); }
    void destroy(Component& component);

    /// The scene's system of type T, made on first use.
    template <class T> T& system() {
        for (auto& [type, s] : systems_)
            if (type == typeid(T)) return static_cast<T&>(*s);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        systems_.emplace_back(typeid(T), std::move(made));
        return ref;
    }
    /// The scene's system of type T if one was made, or null.
    template <class T> T* findSystem() const {
        for (auto& [type, s] : systems_)
            if (type == typeid(T)) return static_cast<T*>(s.get());
        return nullptr;
    }

    // --- running: what the frame order of the engine calls ---
    /// Who takes which frame call, and whose start call is due.
    CallLists& calls() { return calls_; }
    const CallLists& calls() const { return calls_; }
    /// Calls `f(Component&, I&)` on every started, live component that implements `I` (a
    /// subsystem's listener interface), in creation order. Which components do is found out
    /// once for each.
    template <class I, class F> void callListeners(F&& f) {
        calls_.walkListeners(listenerKind<I>(), [&](Component& c) { f(c, dynamic_cast<I&>(c)); });
    }
    /// `c` as an `I` (a subsystem's listener interface), or null when it does not implement it.
    template <class I> I* asListener(Component& c) {
        return CallLists::listens(c, listenerKind<I>()) ? dynamic_cast<I*>(&c) : nullptr;
    }
    /// Creation and enabled calls for every active component (the scene goes live).
    void goLive();
    /// Destroys what was marked: disabled calls, destroyed calls, then removal.
    void destroyQueued();
    /// Destroys everything (scene unload).
    void destroyAll();
    /// One fixed physics step of every system.
    void stepSystems(float seconds) {
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i].second->physicsStep(seconds);
    }
    /// Every system's work before drawing.
    void systemsBeforeRender() {
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i].second->beforeRender();
    }

    const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }
    /// Every component in creation order (destroyed ones are dropped at frame end).
    const std::vector<Component*>& components() const { return components_; }

private:
    friend class SceneObject;

    template <class I> int listenerKind() {
        return calls_.listenerKind(
            typeid(I), [](const Component& c) { return dynamic_cast<const I*>(&c) != nullptr; },
            components_);
    }

    void registerComponent(Component& c) {
        calls_.join(c);
        components_.push_back(&c);
    }
    void queueDestroy(SceneObject& o);
    void queueDestroy(Component& c);

    SceneContext& context_;
    std::string name_;
    bool live_ = false;
    int holds_ = 0;
    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    CallLists calls_;
    std::vector<SceneObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
};

} // namespace hh
