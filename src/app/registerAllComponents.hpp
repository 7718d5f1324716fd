#pragma once

#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

/// Every component class a scene may name: the platform's and the game's, one
/// registration function per folder.
ComponentRegistry registerAllComponents();

} // namespace hh
