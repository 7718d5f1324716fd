/*
 * Adds the visual effect components to a registry, one call per type; a new effect needs both its
 * include and its line here.
 */
#include "effects/registerEffectsComponents.hpp"

#include "effects/CenterLensFlare.hpp"
#include "effects/ExampleClass.hpp"
#include "effects/FlareLookAt.hpp"
#include "effects/LightManager.hpp"
#include "effects/LightShaft.hpp"
#include "effects/PlanarRealtimeReflection.hpp"
#include "effects/ShaftVolume.hpp"
#include "effects/SimpleFlare.hpp"
#include "effects/UVScroller_water.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

// Each type listed declares its own `kType`, and all but `ExampleClass` override `describeFields`.
void registerEffectsComponents(ComponentRegistry& registry) {
    registry.add<SimpleFlare>();
    registry.add<FlareLookAt>();
    registry.add<CenterLensFlare>();
    registry.add<LightShaft>();
    registry.add<ShaftVolume>();
    registry.add<LightManager>();
    registry.add<ExampleClass>();
    registry.add<PlanarRealtimeReflection>();
    registry.add<UVScroller_water>();
}

} // namespace hh
