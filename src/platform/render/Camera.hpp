#pragma once

#include "platform/core/Matrix4.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <array>

namespace hh {

class Scene;

/// A camera's state: what the renderer draws the scene with. The scene's main camera is the
/// first enabled camera with `isMain` set.
class Camera : public Component {
public:
    static constexpr std::string_view kType = "Camera";

    bool isMain = false;    ///< candidate for the scene's main camera
    float fieldOfView = 60; ///< vertical, degrees
    float nearClip = 0.3f;  ///< metres
    float farClip = 1000;   ///< metres, the far clipping distance
    float aspect = 0;       ///< width / height; 0 follows the screen's shape
    static constexpr int kLayers = 32;
    /// Per render layer: objects on layer i farther than entry i are not drawn; 0 means the
    /// far clipping distance.
    std::array<float, kLayers> layerCullDistances{};

    void describeFields(Fields& f) override;

    /// The aspect ratio in use: the set one, or the screen's.
    float aspectInUse() const;

    /// Sets every layer's cull distance at once (see `layerCullDistances`).
    void setLayerCullDistances(const std::array<float, kLayers>& distances) {
        layerCullDistances = distances;
    }
    /// World to camera space: from the object's world position and rotation (scale is
    /// ignored); camera space looks down +z with +y up.
    Matrix4 viewMatrix() const;
    /// Camera space to clip space with the field of view, the aspect in use and the clips.
    Matrix4 projectionMatrix() const;

    /// The distance beyond which layer `layer` (0..31) is not drawn.
    float cullDistance(int layer) const;

    /// The scene's main camera, or empty.
    static Ref<Camera> main(const Scene& scene);
};

} // namespace hh
