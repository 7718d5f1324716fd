// The browser build's streamed clips: decoded whole by audio/decode/ when opened (the
// longest is a few seconds), then read from memory.
#include "platform/audio/sndfile/SoundFileStream.hpp"

#include "platform/audio/decode/SoundDecoding.hpp"

#include <algorithm>
#include <cstring>

namespace hh {

// Holds the whole decoded clip. `at` runs from 0 to `frames`; it equals `frames` only after an
// unlooped read has used up the clip.
struct SoundFileStream::Impl {
    SoundSamples sound;
    std::size_t frames = 0;
    std::size_t at = 0; ///< the next frame read
};

Result<SoundFileStream> SoundFileStream::open(const std::filesystem::path& file) {
    auto decoded = decodeSoundFile(file);
    if (!decoded) return Result<SoundFileStream>::failure(decoded.error());
    auto impl = std::make_unique<Impl>();
    impl->sound = std::move(decoded.value());
    impl->frames = impl->sound.samples.size() / impl->sound.channels;
    // An empty clip must not get through: seek() would wrap frames - 1 round to a huge number, and
    // a looping read() would spin without ever advancing.
    if (impl->frames == 0) return Result<SoundFileStream>::failure("no sound in the file");
    return SoundFileStream(std::move(impl));
}

SoundFileStream::SoundFileStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SoundFileStream::SoundFileStream(SoundFileStream&&) noexcept = default;
SoundFileStream& SoundFileStream::operator=(SoundFileStream&&) noexcept = default;
SoundFileStream::~SoundFileStream() = default;

int SoundFileStream::channels() const {
    return impl_->sound.channels;
}
int SoundFileStream::sampleRate() const {
    return impl_->sound.sampleRate;
}
double SoundFileStream::length() const {
    return static_cast<double>(impl_->frames) / impl_->sound.sampleRate;
}

void SoundFileStream::seek(double seconds) {
    // Negative times are raised to 0 before the cast, since converting a negative double to an
    // unsigned type is undefined.
    const double frame = std::max(0.0, seconds * impl_->sound.sampleRate);
    impl_->at = std::min(static_cast<std::size_t>(frame), impl_->frames - 1);
}

std::size_t SoundFileStream::read(std::int16_t* out, std::size_t frames, bool loop) {
    const std::size_t channels = static_cast<std::size_t>(impl_->sound.channels);
    std::size_t done = 0;
    while (done < frames) {
        // Takes whichever is shorter, what is still wanted or what is left before the end. With 4
        // frames, `at` 3 and 10 wanted in a loop, the passes copy 1, 4, 4 and 1, leaving `at` at
        // 1.
        const std::size_t n = std::min(frames - done, impl_->frames - impl_->at);
        std::memcpy(out + done * channels, impl_->sound.samples.data() + impl_->at * channels,
                    n * channels * sizeof(std::int16_t));
        done += n;
        impl_->at += n;
        // Frames left over mean the request is filled, so the loop condition ends it.
        if (impl_->at < impl_->frames) continue;
        if (!loop) break;
        impl_->at = 0;
    }
    return done;
}

} // namespace hh
