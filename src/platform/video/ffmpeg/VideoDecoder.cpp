// The decoder's FFmpeg side; the public header names none of its types.
#include "platform/video/VideoDecoder.hpp"

#include "platform/video/ffmpeg/VideoInput.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <string>
#include <utility>

namespace hh {

/// The widest and tallest picture decoded: 4096 pixels, as for pictures (64 MiB in RGBA).
constexpr int kMaxPictureSide = 4096;

struct VideoDecoder::State {
    std::unique_ptr<VideoInput> input; ///< the demuxer over the file, closed last
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    int next = 0; ///< number of the next picture the codec gives
    bool drained = false;

    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
    }

    /// Back to the first picture.
    bool rewind() {
        if (av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
        // Without the flush the codec could still give pictures from before the seek, and once
        // drained it would take no more packets.
        avcodec_flush_buffers(codec);
        next = 0;
        drained = false;
        return true;
    }

    /// Decodes the next picture into `frame`; false at the end of the stream or on an error.
    bool decodeNext() {
        // Asks the codec first and feeds it only when it wants more input, since one packet may
        // give no picture yet or several.
        for (;;) {
            int got = avcodec_receive_frame(codec, frame);
            if (got == 0) return true;
            if (got != AVERROR(EAGAIN) || drained) return false;
            int read = av_read_frame(format, packet);
            if (read < 0) {
                // Codecs may hold pictures back to reorder them. The null packet makes the codec
                // release these, and the flag ends the loop if it then still asks for input.
                drained = true;
                avcodec_send_packet(codec, nullptr); // the codec gives up what it holds
                continue;
            }
            // The file's other streams, such as sound, come through the same reads and are passed
            // over.
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            // Each successful read hands over a reference to the packet's data, which would leak
            // if it were not released before the next read.
            av_packet_unref(packet);
        }
    }

    Result<VideoPicture> convert() {
        if (frame->width > kMaxPictureSide || frame->height > kMaxPictureSide)
            return Result<VideoPicture>::failure("a picture larger than the limit");
        scaler = sws_getCachedContext(
            scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
            frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
        if (!scaler) return Result<VideoPicture>::failure("the picture cannot be converted");
        VideoPicture out;
        out.width = frame->width;
        out.height = frame->height;
        out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
        std::uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {out.width * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        return out;
    }
};

namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

Result<VideoDecoder> VideoDecoder::open(const std::filesystem::path& file) {
    using Out = Result<VideoDecoder>;
    auto input = VideoInput::open(file);
    if (!input) return Out::failure(input.error());
    auto state = std::make_unique<State>();
    state->input = std::move(input.value());
    state->format = state->input->format();
    int code = avformat_find_stream_info(state->format, nullptr);
    if (code < 0) return Out::failure(avError(code));
    const AVCodec* codec = nullptr;
    state->stream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (state->stream < 0 || !codec) return Out::failure("no video stream the decoder knows");
    const AVCodecParameters& stream = *state->format->streams[state->stream]->codecpar;
    if (stream.width > kMaxPictureSide || stream.height > kMaxPictureSide)
        return Out::failure("its pictures are " + std::to_string(stream.width) + " x " +
                            std::to_string(stream.height) + " pixels, larger than the limit of " +
                            std::to_string(kMaxPictureSide) + " x " +
                            std::to_string(kMaxPictureSide));
    state->codec = avcodec_alloc_context3(codec);
    state->packet = av_packet_alloc();
    state->frame = av_frame_alloc();
    if (!state->codec || !state->packet || !state->frame) return Out::failure("out of memory");
    code = avcodec_parameters_to_context(state->codec,
                                         state->format->streams[state->stream]->codecpar);
    if (code < 0) return Out::failure(avError(code));
    // A picture that grows past the limit later in the stream is refused by the decoder too.
    state->codec->max_pixels = std::int64_t{kMaxPictureSide} * kMaxPictureSide;
    code = avcodec_open2(state->codec, codec, nullptr);
    if (code < 0) return Out::failure(avError(code));
    return VideoDecoder(std::move(state));
}

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
VideoDecoder::VideoDecoder(VideoDecoder&&) noexcept = default;
VideoDecoder& VideoDecoder::operator=(VideoDecoder&&) noexcept = default;
VideoDecoder::~VideoDecoder() = default;

// With pictures 0 to 4 taken, `next` is 5: asking for 7 decodes 5, 6 and 7, while asking for 2
// rewinds and decodes 0, 1 and 2. A step back therefore costs more the further into the clip it
// lands.
Result<VideoPicture> VideoDecoder::picture(int index) {
    using Out = Result<VideoPicture>;
    if (index < 0) return Out::failure("no frame " + std::to_string(index));
    // A player held on one picture asks for it again: it is still in the frame.
    if (index == state_->next - 1) return state_->convert();
    if (index < state_->next && !state_->rewind())
        return Out::failure("the file cannot go back to its start");
    // Pictures on the way are decoded but not converted, as later ones may be built from them.
    while (state_->next <= index) {
        if (!state_->decodeNext()) return Out::failure("no frame " + std::to_string(index));
        ++state_->next;
    }
    return state_->convert();
}

} // namespace hh
