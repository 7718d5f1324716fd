#include "platform/render/Camera.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerPlatformComponents(ComponentRegistry& registry) {
    registry.add<Camera>();
}

} // namespace hh
