#include "app/TerrainViews.hpp"

#include "platform/core/Log.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/render/TerrainPaint.hpp"
#include "platform/scene/AssetFile.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"

#include <set>
#include <string>

namespace hh {

namespace {

/// The file an asset path names; empty when none is given or it leaves the assets folder
/// (the renderer then draws its stand-in: plain ground, or grass everywhere for the splat
/// map). Never the path as written, which would be read from the working folder.
std::filesystem::path fileOf(const Scene& scene, const AssetPath& asset) {
    if (asset.empty()) return {};
    auto file = resolveAsset(scene.context().assetsDir(), asset.path);
    if (file) return file.value();
    // The views are made every frame: each refusal is said once.
    static std::set<std::string> said;
    if (said.insert(scene.context().assetsDir().string() + '\n' + file.error()).second)
        logLine("Renderer: terrain texture: " + file.error() + "; its stand-in is drawn");
    return {};
}

TerrainLook lookOf(const Scene& scene, const TerrainPaint& paint) {
    TerrainLook look;
    look.splatMap = fileOf(scene, paint.splatMap);
    look.layers = {fileOf(scene, paint.grass), fileOf(scene, paint.dirt), fileOf(scene, paint.rock),
                   fileOf(scene, paint.mud)};
    look.tiling = paint.tiling;
    look.rockSlope = paint.rockSlope;
    look.lodDistance = paint.lodDistance;
    return look;
}

} // namespace

void addTerrainViews(const Scene& scene, RenderFrame& frame) {
    for (const Ref<TerrainCollider>& ref : scene.findComponents<TerrainCollider>()) {
        const TerrainCollider& t = *ref;
        if (!t.enabled() || !t.object().activeInHierarchy() || t.builtResolution() < 2) continue;
        TerrainView view;
        view.key = &t;
        view.origin = t.transform().position();
        view.rotation = t.transform().rotation();
        view.size = t.builtSize();
        view.resolution = t.builtResolution();
        view.heights = &t.builtHeights();
        // A terrain without paint of its own is drawn with the defaults.
        static const TerrainPaint kUnpainted;
        const Ref<TerrainPaint> paint = t.object().component<TerrainPaint>();
        view.look = lookOf(scene, paint && paint->enabled() ? *paint : kUnpainted);
        frame.terrains.push_back(view);
    }
}

} // namespace hh
