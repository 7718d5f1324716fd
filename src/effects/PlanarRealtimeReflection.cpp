/*
 * Renders a mirrored view into a texture whenever a camera is about to draw the water, then gives
 * the texture and a projection matrix to the water's materials. `onCameraDraw` runs the pass: it
 * works out the plane offset, gets texture and camera from `reflectionObjects`, copies the drawing
 * camera's settings and renders. Reflection cameras are kept per drawing camera, but they share
 * one texture, so it holds the view of the last camera served. Engine-wide state changed on the
 * way is put back by a `ReflectionPass` on the stack.
 */
#include "effects/PlanarRealtimeReflection.hpp"

#include "effects/ReflectionMath.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/FlareLayer.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/Skybox.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

namespace {

/// Puts back what a reflection pass changed, also when the pass ends with an error: the
/// engine-wide face culling, the per-pixel light count, the guard flag.
class ReflectionPass {
public:
    // Construct this only after `s_InsideRendering` was found false: the destructor clears the
    // flag unconditionally, so a nested pass would lift the guard of the outer one.
    explicit ReflectionPass(Engine& engine) : engine_(engine) {
        PlanarRealtimeReflection::s_InsideRendering = true;
    }
    ~ReflectionPass() {
        restoreCulling();
        restoreLights();
        PlanarRealtimeReflection::s_InsideRendering = false;
    }
    ReflectionPass(const ReflectionPass&) = delete;
    ReflectionPass& operator=(const ReflectionPass&) = delete;

    // The count is saved on the first call only, so a second call cannot replace the original with
    // an already changed value.
    void setPixelLights(int count) {
        if (!lightsSaved_) {
            savedLights_ = engine_.quality().pixelLightCount;
            lightsSaved_ = true;
        }
        engine_.quality().pixelLightCount = count;
    }
    void restoreLights() {
        if (lightsSaved_) engine_.quality().pixelLightCount = savedLights_;
        lightsSaved_ = false;
    }
    // Mirroring reverses the winding of triangles, so without this the pass would cull the faces
    // that should show. A filled `culling_` also marks that the old setting is saved.
    void invertCulling() {
        if (!culling_) culling_ = engine_.renderState().invertCulling;
        engine_.renderState().invertCulling = true;
    }
    // Runs right after the render and again from the destructor; the reset makes the second run do
    // nothing.
    void restoreCulling() {
        if (culling_) engine_.renderState().invertCulling = *culling_;
        culling_.reset();
    }

private:
    Engine& engine_;
    int savedLights_ = 0; ///< the light count before the pass
    bool lightsSaved_ = false;
    std::optional<bool> culling_;
};

Matrix4 scaleMatrix(Vector3 s) {
    return Matrix4::trs(Vector3::zero(), Quaternion::identity(), s);
}

} // namespace

void PlanarRealtimeReflection::describeFields(Fields& f) {
    f.field<&PlanarRealtimeReflection::m_DisablePixelLights>(*this)
        .field<&PlanarRealtimeReflection::m_TextureResolution>(*this)
        .field<&PlanarRealtimeReflection::m_clipPlaneOffset>(*this)
        .field<&PlanarRealtimeReflection::m_NormalsFromMesh>(*this)
        .field<&PlanarRealtimeReflection::m_BaseClipOffsetFromMesh>(*this)
        .field<&PlanarRealtimeReflection::m_BaseClipOffsetFromMeshInverted>(*this)
        .field<&PlanarRealtimeReflection::m_ReflectLayers>(*this);
}

// The mesh is read again only when the path changes, so a path that gave no usable mesh stays
// empty until then. An empty path is looked up on every call.
std::optional<PlanarRealtimeReflection::MeshStart>
PlanarRealtimeReflection::meshStart(const std::string& path) {
    if (path != meshPath_ || path.empty()) {
        meshPath_ = path;
        meshStart_.reset();
        if (std::optional<MeshData> mesh = primitiveMesh(path);
            mesh && !mesh->positions.empty() && !mesh->normals.empty())
            meshStart_ = MeshStart{mesh->normals.front(), mesh->positions.front()};
    }
    return meshStart_;
}

void PlanarRealtimeReflection::onCameraDraw(Camera& C) {
    Ref<MeshRenderer> renderer = object().component<MeshRenderer>();
    if (!enabled() || !renderer || renderer->sharedMaterials.size() == 0 ||
        !renderer->sharedMaterials.items().front() || !renderer->enabled() || !C.alive())
        return;
    Transform& t = transform();
    const std::optional<MeshStart> mesh = meshStart(renderer->mesh.path);
    // Mesh data is in local space, so the normal is turned into world space here and the vertex on
    // the next line.
    if (m_NormalsFromMesh && mesh) m_calculatedNormal = t.transformDirection(mesh->normal);
    const float d = mesh ? hh::distance(t.position(), t.transformPoint(mesh->vertex)) : 0;
    // With a vertex 0.5 m from the origin and an offset of 0.07, the first case gives 0.57 and the
    // second -0.43. If both flags are set, the first wins.
    if (m_BaseClipOffsetFromMesh && mesh)
        m_finalClipPlaneOffset = d + m_clipPlaneOffset;
    else if (m_BaseClipOffsetFromMeshInverted && mesh)
        m_finalClipPlaneOffset = m_clipPlaneOffset - d;
    else
        m_finalClipPlaneOffset = m_clipPlaneOffset;

    // This return has to come before `pass` is built, or leaving a nested call would clear the
    // flag while the outer reflection is still rendering.
    if (s_InsideRendering) return;
    ReflectionPass pass(engine());

    Ref<Camera> reflection = reflectionObjects(C);
    if (!reflection) return;
    Camera& R = *reflection;
    const Vector3 p = t.position();
    const Vector3 n = m_NormalsFromMesh && mesh ? m_calculatedNormal : t.up();
    if (m_DisablePixelLights) pass.setPixelLights(0);
    copyModes(C, R);

    // For a normal of (0, 1, 0), a height of 2 and an offset of 0.07, d is -2.07: the mirror lies
    // at height 2.07, and a camera at height 5 is mirrored to -0.86.
    const Plane plane{n.x, n.y, n.z, -dot(n, p) - m_finalClipPlaneOffset};
    const Matrix4 M = reflectionMatrix(plane);
    const Vector3 o = C.transform().position();
    const Vector3 mirrored = M.transformPoint(o);
    // The world is mirrored first and then seen through the drawing camera. The clip plane below
    // is built from this matrix, so the view has to be set before it.
    R.setViewMatrix(C.viewMatrix() * M);
    const Plane clip = cameraSpacePlane(R.viewMatrix(), p, n, m_finalClipPlaneOffset, 1);
    R.setProjectionMatrix(obliqueProjection(C.projectionMatrix(), clip));
    // Clears bit 4 whatever `m_ReflectLayers` holds: the default -1 becomes every layer but the
    // water's.
    R.cullingMask = m_ReflectLayers & ~(1 << kWaterLayer);
    R.targetTexture = m_ReflectionTexture;

    pass.invertCulling();
    Transform& rt = R.transform();
    rt.setPosition(mirrored);
    const Vector3 euler = C.transform().eulerAngles();
    rt.setEulerAngles({0, euler.y, euler.z});
    R.render();
    // The reflection camera is left at the drawing camera's own position, not at the one it had
    // before the pass.
    rt.setPosition(o);
    pass.restoreCulling();

    // The renderer draws its own copy of a material once one was made (a scroller animating
    // the water takes one): the reflection goes where it is drawn from.
    const auto drawnMaterials = [&renderer](auto&& apply) {
        const int count = renderer->sharedMaterials.size();
        for (int i = 0; i < count; ++i)
            apply(renderer->hasOwnMaterial(i)
                      ? renderer->material(i)
                      : static_cast<MaterialProperties&>(*renderer->sharedMaterials[i]));
    };
    // Set on every draw, since the texture may have been remade; materials without the property
    // are skipped.
    drawnMaterials([this](MaterialProperties& material) {
        if (material.hasProperty(kTextureProperty))
            material.setTexture(kTextureProperty, m_ReflectionTexture);
    });

    // Maps clip coordinates from -1..1 to texture coordinates 0..1: -1 becomes 0, 0 becomes 0.5
    // and 1 stays 1.
    const Matrix4 S = Matrix4::trs({0.5f, 0.5f, 0.5f}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
    const Vector3 scale = t.lossyScale();
    // The second factor cancels the object's scale, leaving rotation and translation, so `P`
    // expects positions already scaled but not yet rotated or moved.
    const Matrix4 L =
        Matrix4::trs(p, t.rotation(), scale) * scaleMatrix({1 / scale.x, 1 / scale.y, 1 / scale.z});
    const Matrix4 P = S * C.projectionMatrix() * C.viewMatrix() * L;
    drawnMaterials(
        [&P](MaterialProperties& material) { material.setMatrix(kProjectionProperty, P); });
    // The light count, the culling and the guard flag are put back by `pass`.
}

// Brings the shared texture up to date first, then finds or makes the camera for `C`. The size is
// remembered only after a success, so a failed creation is tried again at the next draw.
Ref<Camera> PlanarRealtimeReflection::reflectionObjects(Camera& C) {
    if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureResolution) {
        // The old texture is freed and its handle emptied before the new one is made, so a failure
        // leaves no texture rather than one of the wrong size.
        m_ReflectionTexture.destroy();
        m_ReflectionTexture = {};
        Result<RenderTexture> made =
            RenderTexture::create(scene(), m_TextureResolution, m_TextureResolution, 16);
        if (!made) {
            logLine("PlanarRealtimeReflection on '" + object().name() + "': " + made.error() +
                    "; no reflection is drawn");
            return {};
        }
        m_ReflectionTexture = made.value();
        m_ReflectionTexture.setName("__SurfaceReflection" + std::to_string(instanceId()));
        m_ReflectionTexture.setPowerOfTwo(true);
        m_ReflectionTexture.setHidden(true);
        m_OldReflectionTextureSize = m_TextureResolution;
    }
    if (Ref<Camera> held = reflectionCameraFor(C)) return held;

    // A reflection camera whose drawing camera is gone is dropped with it.
    std::erase_if(m_ReflectionCameras, [](const auto& entry) {
        if (entry.first) return false;
        if (entry.second) entry.second->object().destroy();
        return true;
    });
    // Reached only when `C` has no living reflection camera; later draws return the held one
    // above.
    SceneObject& go = scene().createObject("Surface Refl Camera id" + std::to_string(instanceId()) +
                                           " for " + std::to_string(C.instanceId()));
    Camera& R = go.addComponent<Camera>();
    go.addComponent<Skybox>();
    R.setEnabled(false); // it renders only on demand
    go.transform().setPosition(transform().position());
    go.transform().setRotation(transform().rotation());
    go.addComponent<FlareLayer>();
    // The drawing camera comes first and its reflection second, the order the lookup and the
    // clean-up rely on.
    m_ReflectionCameras.emplace_back(Ref<Camera>(&C), Ref<Camera>(&R));
    return Ref<Camera>(&R);
}

// A pair whose reflection camera is gone is passed over, so `reflectionObjects` makes a
// replacement.
Ref<Camera> PlanarRealtimeReflection::reflectionCameraFor(const Camera& camera) const {
    for (const auto& [drawing, reflection] : m_ReflectionCameras)
        if (drawing.get() == &camera && reflection) return reflection;
    return {};
}

// Runs on every pass, so changes to the drawing camera carry over. `R` must have the `Skybox` that
// `reflectionObjects` adds, as `mine` is used without a check.
void PlanarRealtimeReflection::copyModes(const Camera& C, Camera& R) const {
    R.clearFlags = C.clearFlags;
    R.backgroundColor = C.backgroundColor;
    if (C.clearFlags == Camera::ClearFlags::Skybox) {
        Ref<Skybox> sky = C.object().component<Skybox>();
        Ref<Skybox> mine = R.object().component<Skybox>();
        if (!sky || !sky->material) {
            mine->setEnabled(false);
        } else {
            mine->setEnabled(true);
            mine->material = sky->material;
        }
    }
    R.farClip = C.farClip;
    R.nearClip = C.nearClip;
    R.orthographic = C.orthographic;
    R.fieldOfView = C.fieldOfView;
    R.aspect = C.aspectInUse();
    R.orthographicSize = C.orthographicSize;
}

// The emptied texture handle is what makes `reflectionObjects` build a new one later, even though
// the remembered size still matches.
void PlanarRealtimeReflection::onDisabled() {
    m_ReflectionTexture.destroy();
    m_ReflectionTexture = {};
    for (auto& [drawing, reflection] : m_ReflectionCameras)
        if (reflection) reflection->object().destroy();
    m_ReflectionCameras.clear();
}

} // namespace hh
