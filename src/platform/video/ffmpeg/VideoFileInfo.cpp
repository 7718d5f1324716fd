/*
 * Works out a video's length, frame count and frame rate from its container, without decoding
 * pictures. Each value is taken from the stream's header if given there, and otherwise from the
 * whole file, a packet count or the other two values.
 */
#include "platform/video/ffmpeg/VideoFileInfo.hpp"

#include "platform/video/ffmpeg/VideoInput.hpp"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

#include <cmath>
#include <limits>
#include <string>

namespace hh {
namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

double seconds(std::int64_t ticks, AVRational base) {
    return static_cast<double>(ticks) * av_q2d(base);
}

/// Counts the stream's packets when the container does not say how many frames it has
/// (one packet per picture for the codecs we ship); demuxing only, nothing is decoded.
int countPackets(AVFormatContext* context, int stream) {
    AVPacket* packet = av_packet_alloc();
    if (!packet) return 0;
    int count = 0;
    // Reads on to the end of the file, so the context has no packets left afterwards. Packets of
    // other streams come through too and must be released as well.
    while (av_read_frame(context, packet) >= 0) {
        if (packet->stream_index == stream && count < std::numeric_limits<int>::max()) ++count;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return count;
}

} // namespace

Result<VideoInfo> videoFileInfo(const std::filesystem::path& file) {
    auto input = VideoInput::open(file);
    if (!input) return Result<VideoInfo>::failure(input.error());
    AVFormatContext* format = input.value()->format();
    int code = avformat_find_stream_info(format, nullptr);
    if (code < 0) return Result<VideoInfo>::failure(avError(code));
    int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) return Result<VideoInfo>::failure("no video stream in the file");
    const AVStream& stream = *format->streams[index];

    VideoInfo info;
    // An average rate of 0 means unknown; the stream's base rate stands in for it.
    AVRational rate = stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
    if (rate.num > 0 && rate.den > 0) info.frameRate = av_q2d(rate);
    // Stream durations count in the stream's own time base, the container's in microseconds:
    // 5000000 there is 5 seconds.
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
        info.length = seconds(stream.duration, stream.time_base);
    else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        info.length = static_cast<double>(format->duration) / AV_TIME_BASE;
    if (stream.nb_frames > 0 && stream.nb_frames <= std::numeric_limits<int>::max())
        info.frameCount = static_cast<int>(stream.nb_frames);
    else
        info.frameCount = countPackets(format, index);

    if (!std::isfinite(info.length) || info.length < 0) info.length = 0;
    // Needs the count settled above: 250 pictures at 25 a second give 10 seconds, and the next
    // line does the reverse. With both length and rate unknown, both stay 0.
    if (info.length == 0 && info.frameRate > 0) info.length = info.frameCount / info.frameRate;
    if (info.frameRate == 0 && info.length > 0) info.frameRate = info.frameCount / info.length;
    if (info.frameCount == 0) return Result<VideoInfo>::failure("no pictures in the video stream");
    return info;
}

} // namespace hh
