#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderListener.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/scene/Component.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hh {

/// Water that mirrors the scene: for every camera about to draw it, a hidden reflection
/// camera renders the view mirrored about the water's plane (clipped at the plane, so that
/// nothing below the surface shows) into a square texture, which the water's materials
/// sample through "_ProjMatrix".
class PlanarRealtimeReflection : public Component, public RenderListener {
public:
    static constexpr std::string_view kType = "PlanarRealtimeReflection";
    static constexpr std::string_view kTextureProperty = "_ReflectionTex";
    static constexpr std::string_view kProjectionProperty = "_ProjMatrix";
    static constexpr int kWaterLayer = 4; ///< never drawn in a reflection

    bool m_DisablePixelLights = true;      ///< reflect with no per-pixel lights
    int m_TextureResolution = 1024;        ///< pixels a side of the reflection texture
    float m_clipPlaneOffset = 0.07f;       ///< metres the planes move along the normal
    bool m_NormalsFromMesh = false;        ///< the normal from the mesh's first normal
    bool m_BaseClipOffsetFromMesh = false; ///< add the origin's distance to the first vertex
    bool m_BaseClipOffsetFromMeshInverted = false; ///< subtract it instead
    int m_ReflectLayers = -1; ///< layers reflected (bit n: layer n), all by default

    /// True while any reflection is being rendered: a water seen in a reflection draws
    /// none of its own.
    static inline bool s_InsideRendering = false;

    void describeFields(Fields& f) override;
    void onCameraDraw(Camera& camera) override;
    /// Frees the texture and the reflection cameras; they are made again on demand.
    void onDisabled() override;

    /// The texture the reflection is drawn into (empty before the first draw).
    const RenderTexture& reflectionTexture() const { return m_ReflectionTexture; }
    /// The reflection camera made for `camera`, or empty.
    Ref<Camera> reflectionCameraFor(const Camera& camera) const;

private:
    /// The reflection texture and camera for `camera` (B); empty when the texture cannot
    /// be made.
    Ref<Camera> reflectionObjects(Camera& camera);
    void copyModes(const Camera& from, Camera& to) const;
    /// The first normal and vertex of the mesh of `renderer`, if it has a mesh.
    struct MeshStart {
        Vector3 normal, vertex;
    };
    std::optional<MeshStart> meshStart(const std::string& path);

    float m_finalClipPlaneOffset = 0;
    Vector3 m_calculatedNormal;
    std::vector<std::pair<Ref<Camera>, Ref<Camera>>> m_ReflectionCameras;
    RenderTexture m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;

    std::string meshPath_; ///< whose start `meshStart_` holds
    std::optional<MeshStart> meshStart_;
};

} // namespace hh
