#include "camera/registerCameraComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerCameraComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace hh
