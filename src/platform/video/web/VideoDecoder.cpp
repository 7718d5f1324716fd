// The browser build decodes no video (see VideoFileInfo.cpp beside this file).
#include "platform/video/VideoDecoder.hpp"

namespace hh {

struct VideoDecoder::State {};

Result<VideoDecoder> VideoDecoder::open(const std::filesystem::path&) {
    return Result<VideoDecoder>::failure("the browser build plays no video");
}

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
VideoDecoder::VideoDecoder(VideoDecoder&&) noexcept = default;
VideoDecoder& VideoDecoder::operator=(VideoDecoder&&) noexcept = default;
VideoDecoder::~VideoDecoder() = default;

Result<VideoPicture> VideoDecoder::picture(int) {
    return Result<VideoPicture>::failure("the browser build plays no video");
}

} // namespace hh
