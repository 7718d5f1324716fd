#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Vector3.hpp"

namespace hh {

class Scene;

/// The lights of a frame as the backend uses them.
struct LightingView {
    Vector3 toSun{-0.4f, 0.8f, -0.45f}; ///< unit vector towards the sun
    Vector3 sunColor{1, 1, 1};          ///< colour times intensity
    Vector3 ambient{0.35f, 0.37f, 0.42f};
};

/// The scene's sun: the first enabled directional light, else one from high up front-left.
LightingView gatherLighting(const Scene& scene);

} // namespace hh
