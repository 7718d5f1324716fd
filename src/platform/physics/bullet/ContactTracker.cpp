/*
 * Compares the contacts of each step with those of the step before to decide which reports to
 * send. snapshot has to run before the step and report after it: the solver changes velocities on
 * impact, and collision reports need those from before. report gathers pairs from Bullet's
 * manifolds, works out every phase against the stored lists, replaces those lists and only then
 * calls listeners. forget drops a collider from the same lists between or during reports.
 */
#include "platform/physics/bullet/ContactTracker.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "platform/physics/CollisionReport.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/TriggerListener.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/scene/GuardedCall.hpp"
#include "platform/scene/Scene.hpp"

#include <algorithm>
#include <array>
#include <span>

namespace hh {

namespace {

/// Contacts closer than this count as touching (Bullet keeps points a little apart too).
constexpr float kTouchDistance = 0.01f;

/// The object whose components hear about a collider: its body's, else its own.
SceneObject& sideObject(Collider& c) {
    Ref<RigidBody> body = c.attachedRigidBody();
    return body ? body->object() : c.object();
}

/// What one side is told about the other.
template <class Report> Report describe(Collider& other) {
    Report r;
    r.collider = Ref<Collider>(&other);
    // This is the collider's own object even when its body sits on another; the body is given
    // separately.
    r.object = Ref<SceneObject>(&other.object());
    r.body = other.attachedRigidBody();
    r.tag = other.object().tag();
    return r;
}

/// Calls every active component of an object (as it stands now) that is a `Listener`, with
/// a guard. Components that do not listen are not touched.
template <class Listener, class F> void sendTo(SceneObject& object, const char* call, F&& f) {
    // An earlier listener may have ended or switched off this object since the report was decided.
    if (!object.alive() || !object.activeInHierarchy()) return;
    // The listeners are taken first, since a call may add or remove components; an object
    // has few enough for the stack as a rule.
    using Target = std::pair<Ref<Component>, Listener*>;
    constexpr std::size_t kOnStack = 16;
    std::array<Target, kOnStack> onStack;
    std::vector<Target> onHeap;
    std::size_t count = 0;
    for (auto& c : object.allComponents()) {
        Listener* listener = object.scene().asListener<Listener>(*c);
        if (!listener) continue;
        if (count < kOnStack) {
            onStack[count++] = {Ref<Component>(c.get()), listener};
        } else {
            // The seventeenth listener finds the array full, so its 16 entries move over first and
            // the vector then holds the whole list in order.
            if (onHeap.empty()) onHeap.assign(onStack.begin(), onStack.end());
            onHeap.emplace_back(Ref<Component>(c.get()), listener);
            ++count;
        }
    }
    std::span<Target> targets =
        onHeap.empty() ? std::span<Target>(onStack.data(), count) : std::span<Target>(onHeap);
    for (auto& target : targets) {
        Component* c = target.first.get();
        // Checked right before its turn, because a listener called earlier may have removed or
        // disabled this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        callGuarded(*c, call, [&] { f(*target.second); });
    }
}

using Phase = TriggerPhase;

void sendTrigger(Collider& trigger, Collider& other, Phase phase, bool toTrigger, bool toOther) {
    auto call = [phase](TriggerListener& c, const TriggerReport& r) {
        if (phase == Phase::Entered) c.onTriggerEntered(r);
        if (phase == Phase::Staying) c.onTriggerStaying(r);
        if (phase == Phase::Left) c.onTriggerLeft(r);
    };
    // Both reports are filled before any listener runs, so the second side hears the state from
    // before the first side's calls.
    TriggerReport aboutOther = describe<TriggerReport>(other);
    TriggerReport aboutTrigger = describe<TriggerReport>(trigger);
    // The trigger side is the trigger's own object, not its body's, while the other collider is
    // heard through its body when it has one.
    SceneObject& triggerSide = trigger.object();
    SceneObject& otherSide = sideObject(other);
    if (toTrigger)
        sendTo<TriggerListener>(triggerSide, "trigger report",
                                [&](TriggerListener& c) { call(c, aboutOther); });
    if (toOther)
        sendTo<TriggerListener>(otherSide, "trigger report",
                                [&](TriggerListener& c) { call(c, aboutTrigger); });
}

template <class T> bool contains(const std::vector<T>& sorted, const T& value) {
    // Works only on sorted input, hence the sortUnique calls before the new lists are searched or
    // stored.
    return std::binary_search(sorted.begin(), sorted.end(), value);
}

template <class T> void sortUnique(std::vector<T>& v) {
    std::sort(v.begin(), v.end());
    // One pair can come up several times in a step, once for each contact point; only neighbours
    // are merged, so the sort has to come first.
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

Collider* colliderOf(const btCollisionObject* object, int childIndex) {
    ColliderRecord* r = PhysicsRecords::colliderOf(object, childIndex);
    return r ? r->collider : nullptr;
}

} // namespace

void ContactTracker::snapshot() {
    for (auto& r : records_.bodies) {
        const btRigidBody& rb = *r->body;
        // The centre is kept as well, since the velocity at a contact point depends on its
        // distance from it.
        r->before = {rb.getLinearVelocity(), rb.getAngularVelocity(), rb.getCenterOfMassPosition()};
    }
}

btVector3 ContactTracker::velocityAt(const btCollisionObject* object,
                                     const btVector3& point) const {
    // Anything that is not a body, such as static scenery, counts as standing still.
    if (!object || object->getUserIndex() != recordKind::kBody) return {0, 0, 0};
    const BodyRecord::Motion& m = static_cast<const BodyRecord*>(object->getUserPointer())->before;
    // Adds the speed due to spin: turning at 2 rad/s about z, a point 1 along x from the centre
    // moves at 2 along y.
    return m.linear + m.angular.cross(point - m.centre);
}

void ContactTracker::report() {
    std::vector<Pair>& overlaps = overlapsNow_;
    std::vector<Pair>& touching = touchingNow_;
    std::vector<NewContact>& fresh = fresh_;
    overlaps.clear();
    touching.clear();
    fresh.clear();

    btDispatcher* dispatcher = world_.world().getDispatcher();
    for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        // Objects without contact response act as triggers here; two of them together report
        // nothing.
        bool triggerA = !a->hasContactResponse();
        bool triggerB = !b->hasContactResponse();
        if (triggerA && triggerB) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Solid pairs count when they are nearly touching, but a trigger needs real
            // penetration. A gap of 0.005 is a touch between solids and no overlap for a trigger.
            if (pt.getDistance() >= (triggerA || triggerB ? 0.0f : kTouchDistance)) continue;
            Collider* ca = colliderOf(a, pt.m_index0);
            Collider* cb = colliderOf(b, pt.m_index1);
            // A point whose shape leads to no collider record is left out.
            if (!ca || !cb) continue;
            if (triggerA || triggerB) {
                overlaps.push_back(triggerA ? Pair{ca, cb} : Pair{cb, ca});
                continue;
            }
            // Bullet may list the two bodies in either order; sorting by address gives the pair
            // one key, which can be found again next step.
            Pair key = ca < cb ? Pair{ca, cb} : Pair{cb, ca};
            touching.push_back(key);
            // touching_ still holds the previous step here, so only pairs that were apart then go
            // on to a collision report.
            if (contains(touching_, key)) continue;
            // Bullet's normal on B points from B towards A.
            btVector3 pa = pt.getPositionWorldOnA();
            btVector3 rel = velocityAt(a, pa) - velocityAt(b, pa);
            btVector3 normal = pt.m_normalWorldOnB;
            // The velocity and normal were worked out for a against b, so both flip when b's
            // collider comes first in the key.
            if (key.first != ca) {
                rel = -rel;
                normal = -normal;
            }
            fresh.push_back({key, fresh.size(), rel, pa, normal});
        }
    }
    sortUnique(overlaps);
    sortUnique(touching);
    // A pair reports its first point of the step only, in the order the pairs came.
    std::sort(fresh.begin(), fresh.end(), [](const NewContact& x, const NewContact& y) {
        return x.pair < y.pair || (x.pair == y.pair && x.order < y.order);
    });
    // unique keeps the first of each run, which the sort made the earliest point. Points P, Q, P
    // with orders 0, 1, 2 leave P at 0 and Q at 1, and the next sort restores that order.
    fresh.erase(
        std::unique(fresh.begin(), fresh.end(),
                    [](const NewContact& x, const NewContact& y) { return x.pair == y.pair; }),
        fresh.end());
    std::sort(fresh.begin(), fresh.end(),
              [](const NewContact& x, const NewContact& y) { return x.order < y.order; });

    // Everything is decided before any call, since a call may switch colliders off.
    std::vector<std::pair<Pair, Phase>>& triggerCalls = triggerCalls_;
    triggerCalls.clear();
    // If the last step had A and B and this one has B and C, then B is staying, C has entered and
    // A has left.
    for (const Pair& p : overlaps)
        triggerCalls.emplace_back(p, contains(overlaps_, p) ? Phase::Staying : Phase::Entered);
    for (const Pair& p : overlaps_)
        if (!contains(overlaps, p)) triggerCalls.emplace_back(p, Phase::Left);
    // Done before any call, so that a listener that leads to forget edits the current lists and
    // not ones about to be replaced. The old lists become storage for the next step.
    std::swap(overlaps_, overlaps);
    std::swap(touching_, touching);

    std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& refs = refs_;
    refs.clear();
    // All references are taken before the first call, because a listener may destroy colliders and
    // leave the raw pointers in triggerCalls dangling.
    for (auto& [p, phase] : triggerCalls)
        refs.emplace_back(p.first, p.second);
    for (std::size_t i = 0; i < triggerCalls.size(); ++i) {
        Collider* t = refs[i].first.get();
        Collider* o = refs[i].second.get();
        if (t && o) sendTrigger(*t, *o, triggerCalls[i].second, true, true);
    }

    for (const NewContact& c : fresh) {
        Ref<Collider> first(c.pair.first), second(c.pair.second);
        if (!first || !second) continue;
        CollisionReport toFirst = describe<CollisionReport>(*second);
        toFirst.relativeVelocity = fromBt(c.relative);
        toFirst.point = fromBt(c.point);
        toFirst.normal = fromBt(c.normal);
        CollisionReport toSecond = describe<CollisionReport>(*first);
        // Each side is told of its own motion against the other: if the first closes at 3 along x,
        // the second hears -3.
        toSecond.relativeVelocity = -toFirst.relativeVelocity;
        toSecond.point = toFirst.point;
        toSecond.normal = -toFirst.normal;
        sendTo<CollisionListener>(sideObject(*first), "collision report",
                                  [&](CollisionListener& l) { l.onCollision(toFirst); });
        // The first side's listeners may have ended the second collider.
        if (second)
            sendTo<CollisionListener>(sideObject(*second), "collision report",
                                      [&](CollisionListener& l) { l.onCollision(toSecond); });
    }
}

void ContactTracker::forget(Collider& collider) {
    // The pairs are copied out and erased before anything is sent, since a listener may come back
    // into forget and change overlaps_. The collider must still exist here, as references are made
    // from its pointer.
    std::vector<Pair> ended;
    for (const Pair& p : overlaps_)
        if (p.first == &collider || p.second == &collider) ended.push_back(p);
    std::erase_if(overlaps_,
                  [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
    // Ended touches send nothing. If the collider returns while touching, that counts as a new
    // contact and is reported again.
    std::erase_if(touching_,
                  [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
    for (const Pair& p : ended) {
        Ref<Collider> t(p.first), o(p.second);
        if (!t || !o) continue;
        // If the trigger itself is leaving, only the other collider's side hears of it; otherwise
        // only the trigger's side does.
        bool triggerGoes = p.first == &collider;
        sendTrigger(*t, *o, Phase::Left, !triggerGoes, triggerGoes);
    }
}

} // namespace hh
