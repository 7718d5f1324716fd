/*
 * Decides what each camera draws and tells the scene's listeners about it. A list is made by
 * culling renderers against a camera and sorting one entry per material slot. The per-frame pass
 * builds all camera lists before calling any listener, compares what they show with the previous
 * frame, and reports invisible, then visible, then camera draws. An on-demand render builds a
 * separate list and records a view for the same frame. Listener calls may destroy components or
 * start further renders, so liveness is tested again around them.
 */
#include "platform/render/frontend/RenderFrontend.hpp"

#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderListener.hpp"
#include "platform/render/RenderState.hpp"
#include "platform/render/frontend/Frustum.hpp"
#include "platform/scene/GuardedCall.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace hh {

namespace {

// The radius is half the diagonal of the scaled box, so the sphere holds the box however it is
// turned: a unit box at scale 2 gives about 1.73. Rotation matters just for the centre, which may
// lie away from the object's origin.
RenderFrontend::Bounds sphereOf(const MeshRenderer& renderer, Vector3 position, Quaternion rotation,
                                Vector3 scale, MeshLibrary* meshes) {
    MeshBounds box{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    // The first request for a path reads the mesh file; later ones come from the library's map.
    if (meshes)
        if (auto known = meshes->bounds(renderer.mesh.path)) box = *known;
    const Vector3 half = box.size() * 0.5f;
    const Vector3 scaled{half.x * std::fabs(scale.x), half.y * std::fabs(scale.y),
                         half.z * std::fabs(scale.z)};
    const Vector3 center = Matrix4::trs(position, rotation, scale).transformPoint(box.center());
    return {center, scaled.length()};
}

} // namespace

RenderFrontend::RenderFrontend(Scene& scene) : meshes_(scene.context().assetsDir()) {}

RenderFrontend::Bounds RenderFrontend::boundsOf(const MeshRenderer& renderer, MeshLibrary* meshes) {
    const Transform& t = renderer.transform();
    return sphereOf(renderer, t.position(), t.rotation(), t.lossyScale(), meshes);
}

DrawList RenderFrontend::buildList(const Camera& camera,
                                   const std::vector<MeshRenderer*>& renderers,
                                   MeshLibrary* meshes) {
    DrawList list;
    list.camera = Ref<Camera>(const_cast<Camera*>(&camera));
    list.view = camera.viewMatrix();
    list.projection = camera.projectionMatrix();
    // A camera whose volume is empty or undefined sees nothing (its matrices would not be
    // finite, and nothing would be culled).
    const bool volume = camera.orthographic ? camera.orthographicSize > 0
                                            : camera.fieldOfView > 0 && camera.fieldOfView < 180 &&
                                                  camera.nearClip > 0;
    // Written as a negated whole so that a NaN in these comparisons fails too. The list returned
    // has its camera and matrices but no entries.
    if (!(volume && camera.farClip > camera.nearClip && camera.aspectInUse() > 0)) return list;
    Frustum frustum = Frustum::fromMatrix(list.projection * list.view);
    Vector3 eye = camera.transform().position();

    struct Keyed {
        DrawEntry entry;
        const void* materialKey;
        float depth = 0; ///< squared distance from the eye (transparent entries)
    };
    std::vector<Keyed> keyed;
    for (MeshRenderer* r : renderers) {
        int layer = r->object().layer();
        // The mask test comes before the bounds, so a mesh on a hidden layer is not read for this
        // camera. Masking with 31 keeps the shift within the 32 bits.
        if (!(static_cast<std::uint32_t>(camera.cullingMask) & (1u << (layer & 31)))) continue;
        const Transform& t = r->transform();
        Vector3 position = t.position();
        Quaternion rotation = t.rotation();
        Vector3 scale = t.lossyScale();
        Bounds b = sphereOf(*r, position, rotation, scale, meshes);
        // Culling is per renderer: its sub-meshes are kept or dropped together.
        if (!frustum.intersectsSphere(b.center, b.radius)) continue;
        // A layer's own distance counts only where one is set; else the far plane decides.
        float own = camera.layerCullDistances[static_cast<std::size_t>(layer)];
        if (own > 0 && distance(eye, b.center) > camera.cullDistance(layer)) continue;

        Matrix4 world = Matrix4::trs(position, rotation, scale);
        // The count follows the material slots, not the mesh. A renderer with no slots still gets
        // one entry, without a material.
        int subMeshes = std::max(1, static_cast<int>(r->sharedMaterials.size()));
        for (int i = 0; i < subMeshes; ++i) {
            DrawEntry e;
            e.renderer = r;
            e.mesh = r->mesh;
            e.subMesh = i;
            e.world = world;
            e.layer = layer;
            const void* key = nullptr;
            if (i < static_cast<int>(r->sharedMaterials.size())) {
                if (const Material* m = r->sharedMaterials[static_cast<std::size_t>(i)].get()) {
                    e.shader = m->shader;
                    e.queue = m->renderQueue;
                }
                // The key is the address of the material in use, so entries drawn with the same
                // material object sort next to each other.
                if (r->hasOwnMaterial(i) || r->sharedMaterials[static_cast<std::size_t>(i)]) {
                    e.material = &r->materialInUse(i);
                    key = e.material;
                }
            }
            // Squared distance orders the same as distance and saves a root. Sub-meshes of one
            // renderer share it.
            const float depth = (b.center - eye).lengthSquared();
            keyed.push_back({std::move(e), key, depth});
        }
    }
    // Opaque entries are grouped by shader, material and mesh to keep like draws together. The
    // queue is compared first, so within one queue either all entries use depth or none do, which
    // keeps the ordering consistent. Being stable, the sort leaves full ties, such as sub-meshes
    // with the same material, in their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.entry.queue != b.entry.queue) return a.entry.queue < b.entry.queue;
        // Blended entries far to near, so nearer ones cover farther ones.
        if (a.entry.queue > Material::kTransparentQueue && a.depth != b.depth)
            return a.depth > b.depth;
        if (int c = a.entry.shader.compare(b.entry.shader); c != 0) return c < 0;
        // std::less gives a total order for unrelated pointers, which a plain < does not promise.
        // The order follows addresses, so it can differ between runs.
        if (a.materialKey != b.materialKey)
            return std::less<const void*>{}(a.materialKey, b.materialKey);
        return a.entry.mesh.path < b.entry.mesh.path;
    });
    list.entries.reserve(keyed.size());
    for (Keyed& k : keyed)
        list.entries.push_back(std::move(k.entry));
    return list;
}

std::vector<MeshRenderer*> RenderFrontend::drawnRenderers(const Scene& scene,
                                                          std::vector<Camera*>* cameras) {
    std::vector<MeshRenderer*> renderers;
    // One walk yields both kinds in component order; a null camera list means that just the
    // renderers are wanted.
    for (Component* c : scene.components()) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (auto* cam = dynamic_cast<Camera*>(c)) {
            if (cameras) cameras->push_back(cam);
        } else if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
            renderers.push_back(r);
        }
    }
    return renderers;
}

RenderFrontend::Listeners RenderFrontend::listenersOf(Scene& scene) {
    // The listeners of each object (started, live ones only).
    Listeners listeners;
    // The callback only collects, so no listener is told anything while the scene is being walked.
    scene.callListeners<RenderListener>([&](Component& c, RenderListener& l) {
        listeners[&c.object()].push_back({&c, &l});
    });
    return listeners;
}

namespace {

template <class F>
void tell(const RenderFrontend::Listeners& listeners, const SceneObject* object,
          std::string_view call, F&& f) {
    if (listeners.empty()) return;
    auto it = listeners.find(object);
    if (it == listeners.end()) return;
    for (const auto& entry : it->second) {
        RenderListener* listener = entry.second;
        // Tested before each call, since an earlier listener may have destroyed this one.
        if (entry.first->alive()) callGuarded(*entry.first, call, [&] { f(*listener); });
    }
}

} // namespace

void RenderFrontend::tellCameraDraw(const Listeners& listeners, const DrawList& list) {
    Camera* cam = list.camera.get();
    std::unordered_set<const MeshRenderer*> told; // once per renderer, not per sub-mesh
    for (const DrawEntry& e : list.entries) {
        // Asked again for each entry: a listener can destroy the camera, and the remaining calls
        // are then dropped.
        if (!cam || !cam->alive()) break;
        // The insert both tests and marks, so a renderer with three sub-meshes is told at its
        // first entry and skipped at the other two.
        if (listeners.empty() || !told.insert(e.renderer).second) continue;
        if (!e.renderer->alive()) continue;
        tell(listeners, &e.renderer->object(), "camera draw",
             [&](RenderListener& l) { l.onCameraDraw(*cam); });
    }
}

void RenderFrontend::present(Scene& scene) {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers = drawnRenderers(scene, &cameras);
    lists_.clear();
    for (Camera* cam : cameras)
        lists_.push_back(buildList(*cam, renderers, &meshes_));
    // Views already recorded during this frame stay; only those of an older frame are dropped.
    if (offscreenFrame_ != scene.context().time().frame) offscreen_.clear();

    // What is seen now, in order of first appearance.
    std::vector<Seen> now;
    std::unordered_set<const MeshRenderer*> nowSet;
    for (const DrawList& list : lists_)
        for (const DrawEntry& e : list.entries)
            if (nowSet.insert(e.renderer).second)
                now.push_back({e.renderer, Ref<MeshRenderer>(const_cast<MeshRenderer*>(e.renderer)),
                               Ref<SceneObject>(&e.renderer->object())});
    std::unordered_set<const MeshRenderer*> before;
    // Counts a renderer as seen before only if its reference still leads to the same object. A new
    // renderer at a dead one's address is therefore reported as newly visible.
    for (const Seen& s : visible_)
        if (s.renderer.get() == s.key) before.insert(s.key);

    const Listeners listeners = listenersOf(scene);
    for (const Seen& s : visible_) {
        // Skips what is still seen. If the old renderer died and its address is in use again, the
        // reference no longer matches and the old owner is still told.
        if (nowSet.contains(s.key) && s.renderer.get() == s.key) continue;
        // A renderer removed while its object lives still tells the object it is unseen.
        if (SceneObject* owner = s.owner.get())
            tell(listeners, owner, "invisible", [](RenderListener& l) { l.onInvisible(); });
    }
    // The reference is tested here because an earlier report may have destroyed the renderer.
    for (const Seen& s : now)
        if (!before.contains(s.key) && s.renderer)
            tell(listeners, &s.key->object(), "visible", [](RenderListener& l) { l.onVisible(); });
    // A listener may call renderNow from here; that adds to the offscreen views and leaves these
    // lists alone, so the loop stays valid.
    for (const DrawList& list : lists_)
        tellCameraDraw(listeners, list);
    // Replaced last, as the reports above compare against the previous frame.
    visible_ = std::move(now);
}

void RenderFrontend::renderNow(Scene& scene, Camera& camera) {
    const std::uint64_t frame = scene.context().time().frame;
    // The first on-demand render of a frame discards the previous frame's views; later ones add to
    // them.
    if (offscreenFrame_ != frame) {
        offscreen_.clear();
        offscreenFrame_ = frame;
    }
    RenderView view;
    // Kept apart from the per-frame lists, so being seen by this camera alone brings no visible or
    // invisible report.
    view.list = buildList(camera, drawnRenderers(scene, nullptr), &meshes_);
    // What is in force now, not when the frame is drawn: the caller restores these after.
    const ServiceSet& services = scene.context().services();
    // Without these services the view keeps its defaults: normal culling and four pixel lights.
    if (const RenderState* state = services.find<RenderState>())
        view.invertCulling = state->invertCulling;
    if (const QualitySettings* quality = services.find<QualitySettings>())
        view.pixelLightCount = quality->pixelLightCount;
    view.cullingMask = static_cast<std::uint32_t>(camera.cullingMask);
    view.eye = camera.transform().position();
    view.background = camera.backgroundColor;
    view.clearToSky = camera.clearFlags == Camera::ClearFlags::Skybox;
    view.target = camera.targetTexture;
    // The camera settings were copied above, so a change a listener makes to them here does not
    // reach this view. The calls are made even without a target; a camera destroyed during them
    // leaves no view behind.
    tellCameraDraw(listenersOf(scene), view.list);
    // Recorded after the calls: a view rendered inside them is drawn first, so this one
    // can sample it.
    if (view.target && camera.alive()) offscreen_.push_back(std::move(view));
}

} // namespace hh
