#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Vector3.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hh {

/// A position and rotation, in the space its owner names.
struct RunPose {
    Vector3 position;
    Quaternion rotation;
};

/// One drive through a level as the player's truck made it, a sample a physics step: the
/// truck's pose, what the end-of-run chart shows, and the poses of the truck's visible parts
/// (wheels turn and bounce) relative to the truck. It also keeps the truck's look (its meshes
/// and where they sit), so a ghost can be drawn from the recording alone.
struct RunRecording {
    /// A child of the truck that carries meshes; `moving` when its pose changes over the run.
    struct Piece {
        std::string name;
        RunPose start; ///< relative to the truck, at the first sample
        bool moving = false;
    };
    /// A mesh of the truck's look, placed relative to its part.
    struct Mesh {
        std::uint32_t part = 0;
        std::string mesh; ///< asset path of the mesh
        RunPose local;    ///< relative to the part
        Vector3 scale{1, 1, 1};
        std::uint32_t materials = 1; ///< sub-meshes drawn (one material each), 1..64
    };
    struct Step {
        float time = 0;     ///< run seconds
        RunPose root;       ///< the truck, in the world
        float speed = 0;    ///< miles per hour
        float fuel = 0;     ///< fuel units left
        float distance = 0; ///< metres driven over the ground (horizontally) since the start
    };

    std::string level;        ///< the scene the run was driven in
    float finishTime = 0;     ///< run seconds at the outcome
    std::vector<Piece> parts; ///< the truck's children with meshes
    std::vector<Mesh> meshes; ///< the look
    std::vector<Step> steps;  ///< in time order
    /// Poses of the parts relative to the truck, `parts.size()` a step, quantised (see `packPose`).
    std::vector<std::int16_t> partData;

    static constexpr std::size_t kPackedPose = 7; ///< int16 values a packed pose takes

    /// Appends a sample with its part poses (one per part, in order).
    void add(const Step& step, const std::vector<RunPose>& partPoses);
    /// The truck's pose at `time` (run seconds), between the samples around it; the first
    /// sample before the start, the last after the end. Needs at least one step.
    RunPose rootAt(double time) const;
    /// The pose of part `part` relative to the truck at `time`, as `rootAt`.
    RunPose partAt(std::size_t part, double time) const;
    /// The sample index at or before `time` and the fraction (0..1) towards the next.
    std::pair<std::size_t, float> locate(double time) const;
    /// Marks the parts that moved during the run (the others keep their start pose).
    void markMovingParts();

    /// Seven int16: position in millimetres (±32.7 m), rotation × 32767.
    static void packPose(const RunPose& pose, std::int16_t* out);
    static RunPose unpackPose(const std::int16_t* in);
};

} // namespace hh
