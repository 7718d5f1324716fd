/*
 * Picks a decoder by the first bytes of a sound and returns the whole sound as 16-bit samples. A
 * WAVE file is walked chunk by chunk and converted sample by sample; an OGG Vorbis one is decoded
 * by stb_vorbis a packet at a time. Both refuse a sound past the sample limit before storing the
 * excess. Failures come back as messages, and the file reader puts the path before those from
 * decoding.
 */
#include "platform/audio/decode/SoundDecoding.hpp"

#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

#include "platform/core/ReadOnlyFile.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hh {
namespace {

// The top byte is widened to unsigned before the shift: as an int, a value of 128 or more shifted
// by 24 would not fit.
std::uint32_t le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::string tooLong() {
    return "longer than the limit of " + std::to_string(kMaxSoundSamples) + " samples";
}

std::int16_t fromFloat(float v) {
    if (!(v == v)) return 0; // NaN
    // Clamped first, so 1.5 gives 32767 and -1.5 gives -32767; without that, such values would not
    // fit 16 bits.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

Result<SoundSamples> decodeWave(std::span<const std::uint8_t> b) {
    using Out = Result<SoundSamples>;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::span<const std::uint8_t> data;
    bool haveFormat = false, haveData = false;
    // Chunks begin after "RIFF", a 4-byte size and "WAVE"; decodeSound has already found both
    // tags, so these 12 bytes exist.
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id(reinterpret_cast<const char*>(&b[at]), 4);
        const std::uint32_t size = le32(&b[at + 4]);
        const std::size_t body = at + 8;
        // A size that claims more than the file holds is cut to what is left, so later reads stay
        // inside the buffer.
        const std::size_t avail = std::min<std::size_t>(size, b.size() - body);
        if (id == "fmt ") {
            if (avail < 16) return Out::failure("a WAVE format chunk too short");
            format = le16(&b[body]);
            channels = le16(&b[body + 2]);
            rate = static_cast<int>(le32(&b[body + 4]));
            bits = le16(&b[body + 14]);
            // 0xFFFE marks the extensible form of the chunk, where the real encoding is in the
            // first two bytes of the sub-format at offset 24; hence the need for 26 bytes.
            if (format == 0xFFFE && avail >= 26) format = le16(&b[body + 24]);
            haveFormat = true;
        } else if (id == "data") {
            data = b.subspan(body, avail); // a cut-off file keeps what it has
            haveData = true;
        }
        // Chunks are padded to an even length: a 5-byte body at 20 puts the next header at 26.
        at = body + size + (size & 1);
        if (at < body) break; // wrapped
    }
    if (!haveFormat || !haveData) return Out::failure("a WAVE file without format or data");
    // A rate above the int range turns negative in the cast and is refused here too.
    if (channels <= 0 || rate <= 0) return Out::failure("no channels or sample rate in the file");
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool real = format == 3 && bits == 32;
    if (!pcm && !real)
        return Out::failure("a WAVE encoding that is not read (format " + std::to_string(format) +
                            ", " + std::to_string(bits) + " bits)");
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    // The division drops an incomplete last frame: 1003 bytes of 16-bit stereo, at 4 bytes a
    // frame, give 250 frames.
    const std::size_t frames = data.size() / (width * channels);
    if (frames * channels > kMaxSoundSamples) return Out::failure(tooLong());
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
            // 8-bit WAVE samples are unsigned with silence at 128, so 0 gives -32768 and 255 gives
            // 32512.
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
    if (b.size() > static_cast<std::size_t>(INT_MAX)) return Out::failure("too large a file");
    int error = 0;
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> stream(
        stb_vorbis_open_memory(b.data(), static_cast<int>(b.size()), &error, nullptr),
        &stb_vorbis_close);
    if (!stream) return Out::failure("an OGG Vorbis stream that cannot be decoded");
    const stb_vorbis_info info = stb_vorbis_get_info(stream.get());
    if (info.channels <= 0 || info.sample_rate == 0 || info.sample_rate > INT_MAX)
        return Out::failure("no channels or sample rate in the file");
    SoundSamples out;
    out.channels = info.channels;
    out.sampleRate = static_cast<int>(info.sample_rate);
    // A packet gives at most 4096 frames; frame by frame, so that a stream longer than the
    // limit is refused once it passes it, not after it has filled memory.
    const std::size_t channels = static_cast<std::size_t>(info.channels);
    std::vector<short> packet(4096 * channels);
    for (;;) {
        const int frames = stb_vorbis_get_frame_short_interleaved(
            stream.get(), info.channels, packet.data(), static_cast<int>(packet.size()));
        if (frames <= 0) break;
        // The decoder counts frames per channel, so 1024 stereo frames are 2048 samples.
        const std::size_t count = static_cast<std::size_t>(frames) * channels;
        if (out.samples.size() + count > kMaxSoundSamples) return Out::failure(tooLong());
        out.samples.insert(out.samples.end(), packet.begin(),
                           packet.begin() + static_cast<std::ptrdiff_t>(count));
    }
    return out;
}

} // namespace

Result<SoundSamples> decodeSound(std::span<const std::uint8_t> bytes) {
    // The size test comes first, so input too short to hold a tag is never compared.
    auto starts = [&](std::string_view tag, std::size_t at = 0) {
        return bytes.size() >= at + tag.size() &&
               std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
    };
    if (starts("RIFF") && starts("WAVE", 8)) return decodeWave(bytes);
    if (starts("OggS")) return decodeVorbis(bytes);
    return Result<SoundSamples>::failure("not a WAVE or OGG Vorbis file");
}

Result<SoundSamples> decodeSoundFile(const std::filesystem::path& file) {
    auto bytes = readFile(file, FileKind::Sound);
    if (!bytes) return Result<SoundSamples>::failure(bytes.error());
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.value().data());
    auto decoded = decodeSound(std::span(data, bytes.value().size()));
    if (!decoded) return Result<SoundSamples>::failure(file.string() + ": " + decoded.error());
    return decoded;
}

} // namespace hh
