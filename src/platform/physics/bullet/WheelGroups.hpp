#pragma once

#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"
#include "platform/physics/bullet/TerrainGroundProbe.hpp"
#include "platform/physics/bullet/WheelSolver.hpp"

#include <vector>

namespace hh {

/// The wheels grouped by the body they carry, solved body by body each step. A wheel's body
/// is found when the wheel comes, when bodies come or go, or when the wheel's object or one
/// between it and its body changes parent; the groups and their storage are kept between
/// steps, so that a warm step allocates nothing.
class WheelGroups {
public:
    WheelGroups(BulletWorld& world, PhysicsRecords& records) : records_(records), terrain_(world) {}

    /// The probe that finds the ground under the wheels; null goes back to our own, which
    /// casts against height fields directly and gathers the rest once per body. It must
    /// outlive its use.
    void setProbe(GroundProbe* probe) { probe_ = probe ? probe : &terrain_; }
    /// A terrain came, went or changed: the ground probe reads height fields afresh.
    void terrainsChanged() { terrain_.forgetTerrains(); }
    /// A wheel came or went.
    void changed() { dirty_ = true; }
    /// Before the world step: every group's wheel forces onto its body.
    void solve(float seconds);
    /// After the world step: the wheels' slips and spin, and their state back on the wheels.
    void afterStep(float seconds);

private:
    struct Group {
        BodyRecord* body = nullptr;
        std::vector<WheelRecord*> wheels;
        std::vector<WheelUnit> units;
        std::vector<WheelUnit*> pointers;
        std::vector<Vector3> positions; ///< in the body's frame
        std::vector<float> sprung;
        std::vector<Vector3> sprungPositions; ///< what `sprung` was worked out for
        Vector3 sprungCentre;
        float sprungBodyMass = 0;
        WheelScratch scratch;
    };
    void refresh();
    void regroup();
    void solve(Group& group, float seconds);

    PhysicsRecords& records_;
    TerrainGroundProbe terrain_;
    GroundProbe* probe_ = &terrain_;
    std::vector<Group> groups_;
    std::size_t used_ = 0; ///< groups in use, at the front of `groups_`
    unsigned seenBodies_ = 0;
    bool dirty_ = true;
};

} // namespace hh
