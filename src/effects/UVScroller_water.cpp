/*
 * Moves the water's textures and passes on the light direction every frame, using the material and
 * light found at the start.
 */
#include "effects/UVScroller_water.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/render/Light.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace hh {

void UVScroller_water::describeFields(Fields& f) {
    f.field<&UVScroller_water::scrollSpeed>(*this).field<&UVScroller_water::lightDir>(*this);
}

void UVScroller_water::onStart() {
    mat = RendererMaterial(*object().component<MeshRenderer>());
    // The first directional light wins; if there is none, `lightDir` keeps its earlier value.
    for (const Ref<Light>& light : scene().findComponents<Light>())
        if (light->kind == Light::Kind::Directional) {
            lightDir = Ref<SceneObject>(&light->object());
            break;
        }
}

void UVScroller_water::onFrame() {
    // Taken from total game time, so frame rate does not matter: 10 s at 0.02 gives 0.2, hence
    // offsets (0.1, 0.2) and (0.05, 0.2) for foam.
    const float t = static_cast<float>(engine().time().gameTime) * scrollSpeed;
    mat->setTextureOffset("_MainTex", {0.5f * t, t});
    mat->setTextureOffset("_HeightTex", {0.5f * t, t});
    mat->setTextureOffset("_FoamTex", {0.25f * t, t});
    if (lightDir) {
        const Vector3 f = lightDir->transform().forward();
        mat->setVector("_WorldLightDir", {f.x, f.y, f.z, 0});
    } else {
        // A fixed slanting direction stands in when there is no light.
        mat->setVector("_WorldLightDir", {0.7f, 0.7f, 0, 0});
    }
}

} // namespace hh
