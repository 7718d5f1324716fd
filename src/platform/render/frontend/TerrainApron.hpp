#pragma once

#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/frontend/TerrainView.hpp"

namespace hh {

/// The ground past a terrain's edge, so that no view shows the edge over the sky: a ring of
/// low detail around the height field that starts just inside and under the edge (`kTuck`,
/// so that it shares no seam with the chunks, whose edge skirts hide the step) and falls,
/// over `kReach` metres outward, to a plane at the edge's lowest height (the horizon, under
/// the far plane and the fog). Its points carry the edge's uv, so the splat map's edge
/// colours run on to the horizon, and normals that turn from the edge's to straight up.
struct TerrainApron {
    static constexpr float kReach = 4000; ///< metres from the edge to the apron's rim
    static constexpr int kStep = 4;       ///< edge samples between the apron's points
    static constexpr float kTuck = 0.2f;  ///< metres its inner ring lies under the edge

    /// The apron of `terrain`, in world coordinates (empty when it has no valid heights).
    static MeshData mesh(const TerrainView& terrain);
};

} // namespace hh
