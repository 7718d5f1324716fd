#pragma once

#include "platform/core/Result.hpp"
#include "platform/video/VideoPicture.hpp"

#include <filesystem>
#include <memory>

namespace hh {

/// Decodes the pictures of one video file, for a backend that shows a playing clip (the
/// headless twin never decodes). Pictures are asked for by frame number, mostly in order:
/// going forward decodes on from the last one, going back starts again from the beginning.
class VideoDecoder {
public:
    /// Opens the first video stream of `file`, read through ReadOnlyFile (FileKind::Video):
    /// anything but a regular file is refused, and so are pictures over 4096 pixels a side.
    [[nodiscard]] static Result<VideoDecoder> open(const std::filesystem::path& file);

    VideoDecoder(VideoDecoder&&) noexcept;
    VideoDecoder& operator=(VideoDecoder&&) noexcept;
    ~VideoDecoder();

    /// The picture of frame `index` (from 0); a failure past the last frame or when the file
    /// cannot be decoded.
    [[nodiscard]] Result<VideoPicture> picture(int index);

    struct State;

private:
    explicit VideoDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace hh
