#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Vector3.hpp"

#include <cstddef>
#include <vector>

namespace hh {

class Scene;

/// A point or spot light of the frame, in world space, as the backend lights with it.
struct LocalLight {
    enum class Kind { Point, Spot };
    Kind kind = Kind::Point;
    Vector3 position;           ///< world metres
    Vector3 direction{0, 0, 1}; ///< unit, where a spot light shines
    Vector3 color;              ///< colour times intensity
    float range = 10;           ///< metres; nothing is lit beyond it
    float spotAngle = 30;       ///< degrees, a spot light's full cone
    float importance = 0;       ///< brightness over distance from the camera ranked for
};

/// The frame's distance fog, taken from the scene's enabled `SceneFog`.
struct FogView {
    enum class Mode { Off, Linear, Exponential };
    Mode mode = Mode::Off;
    Vector3 color{0.5f, 0.5f, 0.5f};
    float density = 0.01f;   ///< per metre (exponential)
    float startDistance = 0; ///< metres (linear)
    float endDistance = 300; ///< metres (linear)
};

/// The lights of a frame as the backend uses them.
struct LightingView {
    /// The most point and spot lights a frame keeps; the least important beyond are dropped.
    static constexpr std::size_t kMaxLights = 8;

    bool hasSun = false; ///< whether a directional light shines (else the default sun)
    Vector3 toSun{-0.4f, 0.8f, -0.45f}; ///< unit vector towards the sun
    Vector3 sunColor{1, 1, 1};          ///< colour times intensity
    Vector3 ambient{0.35f, 0.37f, 0.42f};
    /// Point and spot lights, the most important for the camera first, at most kMaxLights.
    std::vector<LocalLight> lights;
    FogView fog;
};

/// The scene's lighting seen from `eye`: the sun (the first enabled directional light on an
/// active object, else a default one from high up front-left), the ambient light (the first
/// enabled `SceneAmbient`, else a default sky light), the enabled point and spot lights
/// that give any light, ranked by importance for `eye`, and the fog of the first enabled
/// `SceneFog`.
LightingView gatherLighting(const Scene& scene, Vector3 eye = {});

/// Ranks `lights` for a camera at `eye`, brightest over distance first (ties keep their
/// order), and keeps at most `keep` of them.
void rankLights(std::vector<LocalLight>& lights, Vector3 eye, std::size_t keep);

} // namespace hh
