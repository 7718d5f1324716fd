/*
 * Adds the VideoPlayer component type to the registry the caller passes in.
 */
#include "platform/video/registerVideoComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/video/VideoPlayer.hpp"

namespace hh {

void registerVideoComponents(ComponentRegistry& registry) {
    registry.add<VideoPlayer>();
}

} // namespace hh
