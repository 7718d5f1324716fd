#include "platform/physics/bullet/WheelGroups.hpp"

#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SprungMass.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/physics/bullet/JointConnector.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace hh {

namespace {

/// Whether the objects between a wheel and its body still hang together as when it was found.
bool chainHolds(const WheelRecord& w) {
    const std::vector<const SceneObject*>& c = w.chain;
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        if (c[i]->parent() != c[i + 1]) return false;
    return w.body || c.back()->parent() == nullptr;
}

void find(WheelRecord& w, const PhysicsRecords& records) {
    w.chain.clear();
    w.body = nullptr;
    for (const SceneObject* o = &w.wheel->object(); o; o = o->parent()) {
        w.chain.push_back(o);
        auto it = records.bodyOn.find(o);
        if (it != records.bodyOn.end() && it->second->component->alive()) {
            w.body = it->second;
            break;
        }
    }
    w.found = true;
}

/// A wheel's strut pose in its body's frame (the object's pose without scale). For a wheel
/// right under a top-level body that is its local pose; deeper, it comes from world poses.
void strutPose(const WheelRecord& w, Vector3& position, Quaternion& rotation) {
    const Transform& t = w.wheel->transform();
    const SceneObject& bodyObject = w.body->component->object();
    if (w.chain.size() == 1) {
        position = {};
        rotation = {};
    } else if (w.chain.size() == 2 && !bodyObject.parent()) {
        position = t.localPosition().scaled(bodyObject.transform().localScale());
        rotation = t.localRotation();
    } else {
        const Transform& b = bodyObject.transform();
        Quaternion inv = b.rotation().inverse();
        position = inv * (t.position() - b.position());
        rotation = inv * t.rotation();
    }
}

/// The wheel's settings and controls for this step, each non-finite field refused (logged
/// once) in favour of the value the solver last took.
void takeInput(WheelRecord& r) {
    const Wheel& w = *r.wheel;
    const FrictionCurve &ff = w.forwardFriction, &sf = w.sidewaysFriction;
    const SuspensionSpring& sp = w.suspensionSpring;
    // The common case, every field finite and nothing refused before, in one test.
    if (!r.guard.anyRefused() &&
        allFinite(w.radius, w.suspensionDistance, sp.spring, sp.damper, sp.targetPosition, w.mass,
                  w.forceAppPointDistance, ff.extremumSlip, ff.extremumValue, ff.asymptoteSlip,
                  ff.asymptoteValue, ff.stiffness, sf.extremumSlip, sf.extremumValue,
                  sf.asymptoteSlip, sf.asymptoteValue, sf.stiffness, w.maxRpm, w.motorTorque,
                  w.brakeTorque, w.steerAngle)) {
        r.settings = w;
        r.control = w;
        return;
    }
    WheelSettings s = w;
    WheelControl c = w;
    unsigned input = 0;
    auto keep = [&](float& value, float last, std::string_view name) {
        if (!r.guard.accept(value, input, w, name)) value = last;
        ++input;
    };
    auto keepCurve = [&](FrictionCurve& value, const FrictionCurve& last,
                         const std::array<std::string_view, 5>& names) {
        keep(value.extremumSlip, last.extremumSlip, names[0]);
        keep(value.extremumValue, last.extremumValue, names[1]);
        keep(value.asymptoteSlip, last.asymptoteSlip, names[2]);
        keep(value.asymptoteValue, last.asymptoteValue, names[3]);
        keep(value.stiffness, last.stiffness, names[4]);
    };
    const WheelSettings& ls = r.settings;
    keep(s.radius, ls.radius, "radius");
    keep(s.suspensionDistance, ls.suspensionDistance, "suspensionDistance");
    keep(s.suspensionSpring.spring, ls.suspensionSpring.spring, "spring");
    keep(s.suspensionSpring.damper, ls.suspensionSpring.damper, "damper");
    keep(s.suspensionSpring.targetPosition, ls.suspensionSpring.targetPosition, "targetPosition");
    keep(s.mass, ls.mass, "mass");
    keep(s.forceAppPointDistance, ls.forceAppPointDistance, "forceAppPointDistance");
    keepCurve(s.forwardFriction, ls.forwardFriction,
              {"forwardExtremumSlip", "forwardExtremumValue", "forwardAsymptoteSlip",
               "forwardAsymptoteValue", "forwardStiffness"});
    keepCurve(s.sidewaysFriction, ls.sidewaysFriction,
              {"sidewaysExtremumSlip", "sidewaysExtremumValue", "sidewaysAsymptoteSlip",
               "sidewaysAsymptoteValue", "sidewaysStiffness"});
    keep(s.maxRpm, ls.maxRpm, "maxRpm");
    keep(c.motorTorque, r.control.motorTorque, "motorTorque");
    keep(c.brakeTorque, r.control.brakeTorque, "brakeTorque");
    keep(c.steerAngle, r.control.steerAngle, "steerAngle");
    r.settings = s;
    r.control = c;
}

} // namespace

void WheelGroups::refresh() {
    bool regroupNeeded = dirty_ || seenBodies_ != records_.bodiesChanged;
    for (auto& w : records_.wheels) {
        if (regroupNeeded || !w->found || !chainHolds(*w)) {
            find(*w, records_);
            regroupNeeded = true;
        }
    }
    if (regroupNeeded) regroup();
    dirty_ = false;
    seenBodies_ = records_.bodiesChanged;
}

void WheelGroups::regroup() {
    // Groups keep their storage: a group that is reused allocates nothing more.
    for (Group& g : groups_) {
        g.body = nullptr;
        g.wheels.clear();
    }
    used_ = 0;
    for (auto& w : records_.wheels) {
        if (!w->body) continue;
        auto end = groups_.begin() + static_cast<std::ptrdiff_t>(used_);
        auto it =
            std::find_if(groups_.begin(), end, [&](const Group& g) { return g.body == w->body; });
        if (it == end) {
            if (used_ == groups_.size()) groups_.emplace_back();
            it = groups_.begin() + static_cast<std::ptrdiff_t>(used_++);
            it->body = w->body;
        }
        it->wheels.push_back(w.get());
    }
    for (std::size_t i = 0; i < used_; ++i) {
        Group& g = groups_[i];
        const std::size_t n = g.wheels.size();
        g.units.resize(n);
        g.positions.resize(n);
        g.sprungPositions.clear(); // a new split at the next solve
        g.sprungPositions.reserve(n);
        g.sprung.resize(n);
        g.pointers.clear();
        for (WheelUnit& u : g.units)
            g.pointers.push_back(&u);
        g.scratch.rows.reserve(n);
        g.scratch.rayEnds.reserve(2 * n);
    }
}

void WheelGroups::solve(float seconds) {
    refresh();
    for (auto& w : records_.wheels)
        if (!w->body) w->wheel->state_.grounded = false;
    for (std::size_t i = 0; i < used_; ++i)
        solve(groups_[i], seconds);
}

void WheelGroups::solve(Group& g, float seconds) {
    BodyRecord& b = *g.body;
    for (std::size_t i = 0; i < g.wheels.size(); ++i) {
        WheelRecord& record = *g.wheels[i];
        Wheel& w = *record.wheel;
        takeInput(record);
        Vector3 local;
        Quaternion rotation;
        strutPose(record, local, rotation);
        g.positions[i] = local;
        WheelUnit& u = g.units[i];
        u.settings = &record.settings;
        u.control = record.control;
        u.mount = toBt(local - b.applied.centerOfMass, rotation);
        u.state = w.state_;
    }
    // The split depends on the struts, the centre of mass and the mass only: worked out again
    // when one of them moved.
    const Vector3 com = b.applied.centerOfMass;
    const float mass = b.applied.mass;
    if (g.sprungPositions != g.positions || !(g.sprungCentre == com) || g.sprungBodyMass != mass) {
        computeSprungMasses(g.positions, com, mass, g.sprung);
        g.sprungPositions.assign(g.positions.begin(), g.positions.end());
        g.sprungCentre = com;
        g.sprungBodyMass = mass;
    }
    for (std::size_t i = 0; i < g.units.size(); ++i)
        g.units[i].state.sprungMass = g.sprung[i];
    // Last step's joint loads, so that a wheel knows what a hitch will pull with.
    btVector3 extraForce, extraTorque;
    JointConnector::lastLoads(b, extraForce, extraTorque);
    if (!b.component->isKinematic) b.body->activate(true);
    WheelSolver::solve(*probe_, *b.body, g.pointers, extraForce, extraTorque, seconds, g.scratch);
}

void WheelGroups::afterStep(float seconds) {
    for (std::size_t i = 0; i < used_; ++i) {
        Group& g = groups_[i];
        WheelSolver::afterStep(*g.body->body, g.pointers, seconds);
        for (std::size_t k = 0; k < g.wheels.size(); ++k)
            g.wheels[k]->wheel->state_ = g.units[k].state;
    }
}

} // namespace hh
