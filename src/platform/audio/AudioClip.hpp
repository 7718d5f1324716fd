#pragma once

#include "platform/scene/AssetPath.hpp"

namespace hh {

/// A sound file under assets/ ("sounds/horn.wav") that audio sources play. Scene fields of
/// this type are written as asset paths; the length is read from the file when needed.
struct AudioClip : AssetPath {};

} // namespace hh
