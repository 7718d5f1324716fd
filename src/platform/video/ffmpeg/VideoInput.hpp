#pragma once

#include "platform/core/ReadOnlyFile.hpp"
#include "platform/core/Result.hpp"

#include <filesystem>
#include <memory>

struct AVFormatContext;
struct AVIOContext;

namespace hh {

/// A video file opened through the game's reader (ReadOnlyFile, FileKind::Video) and handed
/// to FFmpeg's demuxer as a stream of bytes: FFmpeg never opens the file itself, nor any
/// other file a container might name.
class VideoInput {
public:
    /// The demuxer, its header read, over `file`.
    [[nodiscard]] static Result<std::unique_ptr<VideoInput>>
    open(const std::filesystem::path& file);
    ~VideoInput();
    VideoInput(const VideoInput&) = delete;
    VideoInput& operator=(const VideoInput&) = delete;

    AVFormatContext* format() const { return format_; }

private:
    explicit VideoInput(ReadOnlyFile file) : file_(std::move(file)) {}

    ReadOnlyFile file_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
};

} // namespace hh
