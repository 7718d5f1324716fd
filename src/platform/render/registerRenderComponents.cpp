#include "platform/render/registerRenderComponents.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<Camera>();
}

} // namespace hh
