#include "platform/physics/bullet/ContactTracker.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/TriggerListener.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/scene/GuardedCall.hpp"
#include "platform/scene/Scene.hpp"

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
    r.object = Ref<SceneObject>(&other.object());
    r.body = other.attachedRigidBody();
    r.tag = other.object().tag();
    return r;
}

/// Calls every active component of an object (as it stands now) that is a `Listener`, with
/// a guard. Components that do not listen are not touched.
template <class Listener, class F> void sendTo(SceneObject& object, const char* call, F&& f) {
    if (!object.alive() || !object.activeInHierarchy()) return;
    std::vector<std::pair<Ref<Component>, Listener*>> targets;
    for (auto& c : object.allComponents())
        if (auto* listener = object.scene().asListener<Listener>(*c))
            targets.emplace_back(Ref<Component>(c.get()), listener);
    for (auto& target : targets) {
        Component* c = target.first.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        callGuarded(*c, call, [&] { f(*target.second); });
    }
}

enum class Phase { Entered, Staying, Left };

void sendTrigger(Collider& trigger, Collider& other, Phase phase, bool toTrigger, bool toOther) {
    auto call = [phase](TriggerListener& c, const TriggerReport& r) {
        if (phase == Phase::Entered) c.onTriggerEntered(r);
        if (phase == Phase::Staying) c.onTriggerStaying(r);
        if (phase == Phase::Left) c.onTriggerLeft(r);
    };
    TriggerReport aboutOther = describe<TriggerReport>(other);
    TriggerReport aboutTrigger = describe<TriggerReport>(trigger);
    SceneObject& triggerSide = trigger.object();
    SceneObject& otherSide = sideObject(other);
    if (toTrigger)
        sendTo<TriggerListener>(triggerSide, "trigger report",
                                [&](TriggerListener& c) { call(c, aboutOther); });
    if (toOther)
        sendTo<TriggerListener>(otherSide, "trigger report",
                                [&](TriggerListener& c) { call(c, aboutTrigger); });
}

} // namespace

void ContactTracker::snapshot(const std::vector<RigidBody*>& bodies) {
    before_.clear();
    for (RigidBody* b : bodies) {
        if (const btRigidBody* rb = b->bullet())
            before_[rb] = {rb->getLinearVelocity(), rb->getAngularVelocity(),
                           rb->getCenterOfMassPosition()};
    }
}

btVector3 ContactTracker::velocityAt(const btCollisionObject* object,
                                     const btVector3& point) const {
    auto it = before_.find(object);
    if (it == before_.end()) return {0, 0, 0};
    return it->second.linear + it->second.angular.cross(point - it->second.centre);
}

void ContactTracker::report() {
    struct NewContact {
        Pair pair;
        btVector3 relative; ///< velocity of pair.first's side relative to pair.second's
        btVector3 point;
        btVector3 normal; ///< from second towards first
    };
    std::set<Pair> overlaps;
    std::set<Pair> touching;
    std::vector<NewContact> fresh;

    btDispatcher* dispatcher = world_.bullet().world().getDispatcher();
    for (int i = 0, n = dispatcher->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        bool triggerA = !a->hasContactResponse();
        bool triggerB = !b->hasContactResponse();
        if (triggerA && triggerB) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() >= (triggerA || triggerB ? 0.0f : kTouchDistance)) continue;
            Collider* ca = world_.colliderOf(a, pt.m_index0);
            Collider* cb = world_.colliderOf(b, pt.m_index1);
            if (!ca || !cb) continue;
            if (triggerA || triggerB) {
                overlaps.insert(triggerA ? Pair{ca, cb} : Pair{cb, ca});
                continue;
            }
            Pair key = ca < cb ? Pair{ca, cb} : Pair{cb, ca};
            if (!touching.insert(key).second || touching_.count(key)) continue;
            // Bullet's normal on B points from B towards A.
            btVector3 pa = pt.getPositionWorldOnA();
            btVector3 rel = velocityAt(a, pa) - velocityAt(b, pa);
            btVector3 normal = pt.m_normalWorldOnB;
            if (key.first != ca) {
                rel = -rel;
                normal = -normal;
            }
            fresh.push_back({key, rel, pa, normal});
        }
    }

    // Everything is decided before any call, since a call may switch colliders off.
    std::vector<std::pair<Pair, Phase>> triggerCalls;
    for (const Pair& p : overlaps)
        triggerCalls.emplace_back(p, overlaps_.count(p) ? Phase::Staying : Phase::Entered);
    for (const Pair& p : overlaps_)
        if (!overlaps.count(p)) triggerCalls.emplace_back(p, Phase::Left);
    overlaps_ = std::move(overlaps);
    touching_ = std::move(touching);

    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> refs;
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
        toSecond.relativeVelocity = -toFirst.relativeVelocity;
        toSecond.point = toFirst.point;
        toSecond.normal = -toFirst.normal;
        sendTo<CollisionListener>(sideObject(*first), "collision report",
                                  [&](CollisionListener& l) { l.onCollision(toFirst); });
        if (second)
            sendTo<CollisionListener>(sideObject(*second), "collision report",
                                      [&](CollisionListener& l) { l.onCollision(toSecond); });
    }
}

void ContactTracker::forget(Collider& collider) {
    std::vector<Pair> ended;
    for (const Pair& p : overlaps_)
        if (p.first == &collider || p.second == &collider) ended.push_back(p);
    for (const Pair& p : ended)
        overlaps_.erase(p);
    std::erase_if(touching_,
                  [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
    for (const Pair& p : ended) {
        Ref<Collider> t(p.first), o(p.second);
        if (!t || !o) continue;
        bool triggerGoes = p.first == &collider;
        sendTrigger(*t, *o, Phase::Left, !triggerGoes, triggerGoes);
    }
}

} // namespace hh
