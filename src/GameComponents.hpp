#pragma once

#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

/// Every component class a scene may name: the platform's and the game's.
ComponentRegistry registerAllComponents();

} // namespace hh
