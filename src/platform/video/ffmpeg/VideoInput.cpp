#include "platform/video/ffmpeg/VideoInput.hpp"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <unistd.h>

#include <cerrno>
#include <string>

namespace hh {

namespace {

constexpr int kBufferBytes = 64 * 1024;

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

/// Reads on from where the demuxer is; never past the size the file's kind allows, should
/// the file grow while it plays.
int readBytes(void* opaque, std::uint8_t* buffer, int size) {
    const auto& file = *static_cast<const ReadOnlyFile*>(opaque);
    const off_t at = ::lseek(file.descriptor(), 0, SEEK_CUR);
    const auto limit = static_cast<off_t>(fileLimit(file.kind()).maxBytes);
    if (at < 0) return AVERROR(errno);
    if (at >= limit) return AVERROR_EOF;
    if (size > limit - at) size = static_cast<int>(limit - at);
    for (;;) {
        const ssize_t n = ::read(file.descriptor(), buffer, static_cast<std::size_t>(size));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return AVERROR(errno);
        return n == 0 ? AVERROR_EOF : static_cast<int>(n);
    }
}

std::int64_t seekTo(void* opaque, std::int64_t offset, int whence) {
    const auto& file = *static_cast<const ReadOnlyFile*>(opaque);
    if (whence & AVSEEK_SIZE) return static_cast<std::int64_t>(file.size());
    const off_t at = ::lseek(file.descriptor(), static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : static_cast<std::int64_t>(at);
}

/// A container that names another file (a playlist, a reference movie) is read without it.
int refuseOtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

} // namespace

Result<std::unique_ptr<VideoInput>> VideoInput::open(const std::filesystem::path& file) {
    using Out = Result<std::unique_ptr<VideoInput>>;
    auto opened = ReadOnlyFile::open(file, FileKind::Video);
    if (!opened) return Out::failure(opened.error());
    std::unique_ptr<VideoInput> input(new VideoInput(std::move(opened.value())));
    // The library's own complaints would go to stderr; the caller logs one line instead.
    av_log_set_level(AV_LOG_QUIET);
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
    if (!buffer) return Out::failure(input->file_.problem("out of memory"));
    input->io_ =
        avio_alloc_context(buffer, kBufferBytes, 0, &input->file_, &readBytes, nullptr, &seekTo);
    if (!input->io_) {
        av_free(buffer);
        return Out::failure(input->file_.problem("out of memory"));
    }
    input->format_ = avformat_alloc_context();
    if (!input->format_) return Out::failure(input->file_.problem("out of memory"));
    input->format_->pb = input->io_;
    input->format_->io_open = &refuseOtherFiles;
    // On failure the demuxer frees its context and leaves our stream to us.
    const int code = avformat_open_input(&input->format_, nullptr, nullptr, nullptr);
    if (code < 0) return Out::failure(input->file_.problem(avError(code)));
    return Out(std::move(input));
}

VideoInput::~VideoInput() {
    if (format_) avformat_close_input(&format_);
    if (io_) av_freep(&io_->buffer);
    avio_context_free(&io_);
}

} // namespace hh
