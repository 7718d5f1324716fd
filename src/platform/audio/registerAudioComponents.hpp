#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the audio layer's components (AudioSource).
void registerAudioComponents(ComponentRegistry& registry);

} // namespace hh
