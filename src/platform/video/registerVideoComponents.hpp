#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the video components (VideoPlayer).
void registerVideoComponents(ComponentRegistry& registry);

} // namespace hh
