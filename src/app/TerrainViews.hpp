#pragma once

#include "platform/render/frontend/RenderFrame.hpp"

namespace hh {

class Scene;

/// Adds the scene's active terrain colliders to a frame's snapshot, so the terrain drawn is
/// the one the wheels roll on.
void addTerrainViews(const Scene& scene, RenderFrame& frame);

} // namespace hh
