// The browser build decodes no video: every clip is refused, so a video splash falls back
// as it does for a file that cannot be read.
#include "platform/video/ffmpeg/VideoFileInfo.hpp"

namespace hh {

Result<VideoInfo> videoFileInfo(const std::filesystem::path&) {
    return Result<VideoInfo>::failure("the browser build plays no video");
}

} // namespace hh
