#pragma once

#include "platform/scene/AssetPath.hpp"

namespace hh {

/// A video file under assets/ ("videos/intro.mp4") that video players play. Scene fields
/// of this type are written as asset paths; length and frames are read from the file when
/// needed.
struct VideoClip : AssetPath {};

} // namespace hh
