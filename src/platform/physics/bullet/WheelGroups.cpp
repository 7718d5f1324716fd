#include "platform/physics/bullet/WheelGroups.hpp"

#include "platform/physics/PhysicsLimits.hpp"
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

constexpr std::size_t kWheelInputs = 21;

/// Every field of a wheel the solver takes, with its range and name: settings, then controls.
template <class F> void forEachInput(WheelSettings& s, WheelControl& c, F&& f) {
    namespace L = physicsLimits;
    FrictionCurve &ff = s.forwardFriction, &sf = s.sidewaysFriction;
    SuspensionSpring& sp = s.suspensionSpring;
    f(s.radius, L::kWheelRadius, "radius");
    f(s.suspensionDistance, L::kSuspensionDistance, "suspensionDistance");
    f(sp.spring, L::kSpring, "spring");
    f(sp.damper, L::kDamper, "damper");
    f(sp.targetPosition, L::kTargetPosition, "targetPosition");
    f(s.mass, L::kWheelMass, "mass");
    f(s.forceAppPointDistance, L::kForceAppPointDistance, "forceAppPointDistance");
    f(ff.extremumSlip, L::kSlip, "forwardExtremumSlip");
    f(ff.extremumValue, L::kGrip, "forwardExtremumValue");
    f(ff.asymptoteSlip, L::kSlip, "forwardAsymptoteSlip");
    f(ff.asymptoteValue, L::kGrip, "forwardAsymptoteValue");
    f(ff.stiffness, L::kGrip, "forwardStiffness");
    f(sf.extremumSlip, L::kSlip, "sidewaysExtremumSlip");
    f(sf.extremumValue, L::kGrip, "sidewaysExtremumValue");
    f(sf.asymptoteSlip, L::kSlip, "sidewaysAsymptoteSlip");
    f(sf.asymptoteValue, L::kGrip, "sidewaysAsymptoteValue");
    f(sf.stiffness, L::kGrip, "sidewaysStiffness");
    f(s.maxRpm, L::kMaxRpm, "maxRpm");
    f(c.motorTorque, L::kMotorTorque, "motorTorque");
    f(c.brakeTorque, L::kBrakeTorque, "brakeTorque");
    f(c.steerAngle, L::kSteerAngle, "steerAngle");
}

/// The wheel's settings and controls for this step: a field beyond its clamping range is
/// clamped, a non-finite one or one beyond its refusing range refused (each logged once) in
/// favour of the value the solver last took (at first the default).
void takeInput(WheelRecord& r) {
    const Wheel& w = *r.wheel;
    WheelSettings s = w;
    WheelControl c = w;
    // The common case, every field good and nothing refused before, in one pass.
    bool allGood = !r.guard.anyRefused();
    if (allGood)
        forEachInput(s, c, [&](float& value, const FieldRange& range, std::string_view) {
            allGood = allGood && range.holds(value);
        });
    if (!allGood) {
        std::array<float, kWheelInputs> last{};
        std::size_t n = 0;
        forEachInput(r.settings, r.control,
                     [&](float& value, const FieldRange&, std::string_view) { last[n++] = value; });
        unsigned i = 0;
        forEachInput(s, c, [&](float& value, const FieldRange& range, std::string_view name) {
            if (!r.guard.take(value, i, w, name, range)) value = last[i];
            ++i;
        });
    }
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
        if (!w->body || !w->body->simulated) continue;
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
        if (!w->body || !w->body->simulated) w->wheel->state_.grounded = false;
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
