#pragma once

#include "platform/core/Result.hpp"
#include "platform/video/VideoInfo.hpp"

#include <filesystem>

namespace hh {

/// The length, frame count and frame rate of the first video stream of a file that
/// libavformat reads, through ReadOnlyFile (FileKind::Video): a FIFO or a device never
/// blocks the game, and anything but a regular file is refused.
Result<VideoInfo> videoFileInfo(const std::filesystem::path& file);

} // namespace hh
