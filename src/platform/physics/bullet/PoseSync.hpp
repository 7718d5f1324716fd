#pragma once

#include "platform/physics/bullet/CompoundBodies.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"

namespace hh {

/// Carries poses between the transforms and the simulation: before a step the settings,
/// teleports and kinematic poses go in; after it the simulated poses come out; before
/// drawing, interpolated poses go to the bodies that ask for them.
class PoseSync {
public:
    PoseSync(PhysicsRecords& records, CompoundBodies& bodies)
        : records_(records), bodies_(bodies) {}

    void pushTransforms();
    void writePoses();
    /// Poses a share `alpha` (0..1) of the way from the previous step's to the last one's.
    void interpolate(float alpha);

private:
    PhysicsRecords& records_;
    CompoundBodies& bodies_;
};

} // namespace hh
