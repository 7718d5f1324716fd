/*
 * Adds AudioSource to the registry that the caller passes in, and keeps no state.
 */
#include "platform/audio/registerAudioComponents.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>();
}

} // namespace hh
