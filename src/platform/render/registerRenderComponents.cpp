/*
 * Adds twelve render component types to the registry the caller passes in, one call per type, and
 * keeps no state of its own.
 */
#include "platform/render/registerRenderComponents.hpp"

#include "platform/render/BloomEffect.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ColorGrading.hpp"
#include "platform/render/FlareLayer.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/SceneAmbient.hpp"
#include "platform/render/SceneFog.hpp"
#include "platform/render/Skybox.hpp"
#include "platform/render/TerrainPaint.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

// The types are template arguments fixed at compile time, so nothing is discovered: a new render
// component needs both its header included above and its own add line here.
void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<Camera>();
    registry.add<Light>();
    registry.add<Material>();
    registry.add<MeshRenderer>();
    registry.add<ParticleEmitter>();
    registry.add<BloomEffect>();
    registry.add<ColorGrading>();
    registry.add<SceneFog>();
    registry.add<Skybox>();
    registry.add<FlareLayer>();
    registry.add<SceneAmbient>();
    registry.add<TerrainPaint>();
}

} // namespace hh
