#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Matrix4.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/scene/Component.hpp"

#include <array>
#include <cstdint>
#include <optional>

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

    /// What the camera clears its image to before drawing.
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.78f, 0.86f, 0.95f, 1}; ///< the clear colour of `SolidColor`
    /// Layers drawn, bit n for layer n (bit 31 the sign); -1, all layers, by default.
    int cullingMask = -1;
    bool orthographic = false;  ///< parallel projection instead of perspective
    float orthographicSize = 5; ///< metres, half the height of an orthographic view
    /// Where `render()` draws: a render texture (it reads as empty once destroyed). An
    /// enabled camera with a live target draws into it every frame instead of the screen.
    RenderTexture targetTexture;

    void describeFields(Fields& f) override;

    /// The aspect ratio in use: the set one, or the screen's.
    float aspectInUse() const;

    /// Sets every layer's cull distance at once (see `layerCullDistances`).
    void setLayerCullDistances(const std::array<float, kLayers>& distances) {
        layerCullDistances = distances;
    }
    /// World to camera space: from the object's world position and rotation (scale is
    /// ignored); camera space looks down +z with +y up. A matrix set by `setViewMatrix` is
    /// used instead until reset.
    Matrix4 viewMatrix() const;
    /// Camera space to clip space with the field of view (or orthographic size), the aspect
    /// in use and the clips; a matrix set by `setProjectionMatrix` instead until reset.
    Matrix4 projectionMatrix() const;
    /// Makes `view` the world-to-camera matrix, whatever the transform says.
    void setViewMatrix(const Matrix4& view) { viewOverride_ = view; }
    /// Goes back to the matrix made from the transform.
    void resetViewMatrix() { viewOverride_.reset(); }
    /// Makes `projection` the projection matrix, whatever the other settings say.
    void setProjectionMatrix(const Matrix4& projection) { projectionOverride_ = projection; }
    /// Goes back to the projection made from the settings.
    void resetProjectionMatrix() { projectionOverride_.reset(); }

    /// Renders this camera once, now, whether or not it is enabled: its draw list is built
    /// (with its matrices and culling mask), the renderers' listeners get their camera-draw
    /// calls, and the view is drawn into `targetTexture` before this frame's screen views,
    /// with the face culling and per-pixel light count in force at this moment. Without a
    /// live target texture the listeners are called but nothing is drawn.
    void render();

    /// The world point at screen pixel (x, y) (from the bottom left corner) and `z` metres
    /// in front of the camera.
    Vector3 screenToWorldPoint(Vector3 screen) const;

    /// The distance beyond which layer `layer` (0..31) is not drawn.
    float cullDistance(int layer) const;

    /// The scene's main camera, or empty.
    static Ref<Camera> main(const Scene& scene);

private:
    std::optional<Matrix4> viewOverride_;
    std::optional<Matrix4> projectionOverride_;
};

} // namespace hh
