/*
 * Turns a WAVE or OGG Vorbis sound into interleaved 16-bit samples. decodeSound picks the decoder
 * by the opening bytes, not by a file name, and decodeSoundFile reads a file and hands its bytes
 * on. The WAVE path walks the chunks itself, while Vorbis goes to stb_vorbis. Failures come back
 * as a Result with a message.
 */
#include "platform/audio/decode/SoundDecoding.hpp"

#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

namespace hh {
namespace {

// Built byte by byte, so it works at any alignment and on any host byte order. The top byte is
// widened to unsigned first, because a value of 128 or more shifted by 24 would run into the sign
// bit of int.
std::uint32_t le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int16_t fromFloat(float v) {
    // Caught first because clamp would pass a NaN on, and lround has no defined result for it.
    if (!(v == v)) return 0; // NaN
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

Result<SoundSamples> decodeWave(std::span<const std::uint8_t> b) {
    using Out = Result<SoundSamples>;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::span<const std::uint8_t> data;
    bool haveFormat = false, haveData = false;
    // The first 12 bytes are RIFF, a size and WAVE; decodeSound has already matched both tags.
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id(reinterpret_cast<const char*>(&b[at]), 4);
        const std::uint32_t size = le32(&b[at + 4]);
        const std::size_t body = at + 8;
        // The part of the chunk that the buffer really holds; reads of the body are checked
        // against this and not against the size in the header.
        const std::size_t avail = std::min<std::size_t>(size, b.size() - body);
        if (id == "fmt ") {
            if (avail < 16) return Out::failure("a WAVE format chunk too short");
            format = le16(&b[body]);
            channels = le16(&b[body + 2]);
            rate = static_cast<int>(le32(&b[body + 4]));
            bits = le16(&b[body + 14]);
            // In the extensible form the actual encoding is given by the first two bytes of the
            // sub-format, 24 bytes into the chunk.
            if (format == 0xFFFE && avail >= 26) format = le16(&b[body + 24]);
            haveFormat = true;
        } else if (id == "data") {
            data = b.subspan(body, avail); // a cut-off file keeps what it has
            haveData = true;
        }
        // Chunks are padded to an even length: a body of 5 bytes is followed by one filler byte,
        // so the next header starts 6 bytes on.
        at = body + size + (size & 1);
        if (at < body) break; // wrapped
    }
    if (!haveFormat || !haveData) return Out::failure("a WAVE file without format or data");
    if (channels <= 0 || rate <= 0) return Out::failure("no channels or sample rate in the file");
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool real = format == 3 && bits == 32;
    if (!pcm && !real)
        return Out::failure("a WAVE encoding that is not read (format " + std::to_string(format) +
                            ", " + std::to_string(bits) + " bits)");
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    // The division drops a partial frame at the end: 10 bytes of 16-bit stereo hold 2 frames, and
    // the last 2 bytes stay unread.
    const std::size_t frames = data.size() / (width * channels);
    SoundSamples out;
    out.channels = channels;
    out.sampleRate = rate;
    out.samples.resize(frames * channels);
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        const std::uint8_t* p = &data[i * width];
        std::int16_t s = 0;
        if (real) {
            float f;
            std::uint32_t u = le32(p);
            std::memcpy(&f, &u, sizeof f);
            s = fromFloat(f);
        } else if (bits == 8) {
            // 8-bit WAVE samples are unsigned with silence at 128: 128 becomes 0, 0 becomes -32768
            // and 255 becomes 32512.
            s = static_cast<std::int16_t>((p[0] - 128) << 8);
        } else {
            s = static_cast<std::int16_t>(le16(p + width - 2)); // the top 16 bits
        }
        out.samples[i] = s;
    }
    return out;
}

Result<SoundSamples> decodeVorbis(std::span<const std::uint8_t> b) {
    using Out = Result<SoundSamples>;
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(b.data(), static_cast<int>(b.size()), &channels, &rate, &decoded);
    // stb_vorbis allocates the samples with malloc, so free releases them; taking ownership before
    // the checks covers the early returns too.
    std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames < 0 || !decoded) return Out::failure("an OGG Vorbis stream that cannot be decoded");
    if (channels <= 0 || rate <= 0) return Out::failure("no channels or sample rate in the file");
    SoundSamples out;
    out.channels = channels;
    out.sampleRate = rate;
    out.samples.assign(decoded, decoded + static_cast<std::size_t>(frames) * channels);
    return out;
}

} // namespace

Result<SoundSamples> decodeSound(std::span<const std::uint8_t> bytes) {
    auto starts = [&](std::string_view tag, std::size_t at = 0) {
        // The length is compared first, so empty or very short input matches no tag and ends in
        // the failure below.
        return bytes.size() >= at + tag.size() &&
               std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
    };
    if (starts("RIFF") && starts("WAVE", 8)) return decodeWave(bytes);
    if (starts("OggS")) return decodeVorbis(bytes);
    return Result<SoundSamples>::failure("not a WAVE or OGG Vorbis file");
}

Result<SoundSamples> decodeSoundFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return Result<SoundSamples>::failure("not a regular file");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return Result<SoundSamples>::failure("the file cannot be read");
    return decodeSound(bytes);
}

} // namespace hh
