/*
 * Creates and looks up a scene's objects and takes them down again in a fixed order. Destruction
 * has two halves: marking puts raw pointers into two queues, and destroyQueued later makes the
 * calls, unlinks and frees. `objects_` owns the objects and they own their components, while
 * `components_` holds raw pointers that must go before the components do. Component calls may add
 * or mark more while a loop runs, so such loops work on snapshots or by index.
 */
#include "platform/scene/Scene.hpp"

#include "platform/scene/GuardedCall.hpp"
#include "platform/scene/SceneContext.hpp"

#include <algorithm>
#include <set>

namespace hh {

Scene::Scene(SceneContext& context, std::string name) : context_(context), name_(std::move(name)) {}

// Members would otherwise die in reverse order of declaration, which puts `systems_`, declared
// last, before the objects.
Scene::~Scene() {
    // Components may hold backend state owned by the systems: free them first.
    components_.clear();
    objects_.clear();
    systems_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    SceneObject& o = *object;
    objects_.push_back(std::move(object));
    // A new object has no children, so it can always go under another.
    if (parent) (void)o.setParent(parent, false);
    return o;
}

// Searches in creation order, so the oldest active object of that name wins.
Ref<SceneObject> Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name() == name && o->alive() && o->activeInHierarchy()) return Ref<SceneObject>(o);
    return {};
}

Ref<SceneObject> Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag() == tag && o->alive() && o->activeInHierarchy()) return Ref<SceneObject>(o);
    return {};
}

std::vector<Ref<SceneObject>> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Ref<SceneObject>> out;
    for (auto& o : objects_)
        if (o->tag() == tag && o->alive() && o->activeInHierarchy()) out.emplace_back(o);
    return out;
}

void Scene::destroy(Component& component) {
    // The mark keeps a component out of the queue a second time; two entries would get its
    // destroyed call made twice.
    if (component.destroyQueued_ || component.destroyed_) return;
    queueDestroy(component);
}

void Scene::queueDestroy(SceneObject& o) {
    o.destroyQueued_ = true;
    destroyObjects_.push_back(&o);
}

void Scene::queueDestroy(Component& c) {
    c.destroyQueued_ = true;
    destroyComponents_.push_back(&c);
}

namespace {
void collectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (SceneObject* c : o.children())
        collectSubtree(*c, out);
}

} // namespace

// Repeats until both queues are empty, because a disabled or destroyed call may mark more. Each
// pass swaps the queues out first, so new marks go into the next pass and not into the vectors
// being walked.
void Scene::destroyQueued() {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<SceneObject*> roots;
        roots.swap(destroyObjects_);
        std::vector<Component*> single;
        single.swap(destroyComponents_);

        // Parents before children; a child marked on its own as well counts once.
        std::vector<SceneObject*> doomed;
        for (SceneObject* r : roots)
            if (!r->destroyed_) collectSubtree(*r, doomed);
        // Marking A and then its child B collects A, B, B; the set keeps the first of each, giving
        // A, B.
        std::set<SceneObject*> seen;
        std::erase_if(doomed, [&](SceneObject* o) { return !seen.insert(o).second; });

        std::vector<Component*> calls;
        for (SceneObject* o : doomed) {
            o->destroyed_ = true;
            for (auto& c : o->components_)
                if (!c->destroyed_) calls.push_back(c.get());
        }
        for (Component* c : single)
            if (!c->destroyed_ && !c->object().destroyed_) calls.push_back(c);

        // The disabled calls of a pass all come before its first destroyed call.
        std::vector<Component*> live;
        for (Component* c : calls)
            if (c->live_) live.push_back(c);
        for (Component* c : live) {
            c->live_ = false;
            calls_.update(*c);
            callGuarded(*c, "disabled", [&] { c->onDisabled(); });
        }
        for (Component* c : calls) {
            context_.routines().stop(*c);
            if (c->created_) callGuarded(*c, "destruction", [&] { c->onDestroyed(); });
            c->destroyed_ = true;
            calls_.update(*c);
        }

        // Unlink and free. Components removed on their own leave their object.
        std::erase_if(components_, [](Component* c) { return c->destroyed_; });
        // `components_` has dropped its raw pointers by now, which it can only do while
        // `destroyed_` is still readable, so the owning pointers may go.
        for (Component* c : single) {
            if (c->object().destroyed_) continue;
            std::erase_if(c->object().components_,
                          [c](const std::shared_ptr<Component>& p) { return p.get() == c; });
        }
        for (SceneObject* o : doomed)
            if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o);
        std::erase_if(objects_,
                      [](const std::shared_ptr<SceneObject>& o) { return o->destroyed_; });
    }
}

void Scene::destroyAll() {
    std::vector<Component*> live;
    for (Component* c : components_)
        if (c->live_ && !c->destroyed_) live.push_back(c);
    for (Component* c : live) {
        c->live_ = false;
        calls_.update(*c);
        callGuarded(*c, "disabled", [&] { c->onDisabled(); });
    }
    // A copy, since a destroyed call may add components and so move the vector's storage.
    std::vector<Component*> all = components_;
    for (Component* c : all) {
        context_.routines().stop(*c);
        if (c->created_ && !c->destroyed_)
            callGuarded(*c, "destruction", [&] { c->onDestroyed(); });
        c->destroyed_ = true;
        calls_.update(*c);
    }
    for (auto& o : objects_)
        o->destroyed_ = true;
    live_ = false;
}

// Does nothing while a hold remains, so with nested holds only a call after the last one ends has
// an effect. The index loop reads the size anew, as a call may add components to the same object.
void Scene::makeDueCalls(const std::vector<SceneObject*>& objects) {
    if (!live()) return;
    for (SceneObject* o : objects)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            o->components_[i]->refreshCalls();
}

void Scene::goLive() {
    live_ = true;
    // Components added during these calls register themselves and are created in attach.
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->refreshCalls();
}

} // namespace hh
