/*
 * Decodes a sound piece by piece through a libsndfile handle that stays open between calls.
 * Opening checks the header values that later calls divide by or clamp to. Seeking and reading
 * share the handle's one position, so each read goes on where the last read or seek left it.
 */
#include "platform/audio/sndfile/SoundFileStream.hpp"

#include "platform/core/ReadOnlyFile.hpp"

#include <sndfile.h>

#include <algorithm>
#include <optional>

namespace hh {

struct SoundFileStream::Impl {
    std::optional<ReadOnlyFile> input; ///< what libsndfile reads, closed after it
    SNDFILE* file = nullptr;
    SF_INFO info{};
    ~Impl() {
        if (file) sf_close(file);
    }
};

Result<SoundFileStream> SoundFileStream::open(const std::filesystem::path& file) {
    using Out = Result<SoundFileStream>;
    auto opened = ReadOnlyFile::open(file, FileKind::Sound);
    if (!opened) return Out::failure(opened.error());
    auto impl = std::make_unique<Impl>();
    // The file moves into Impl first, so its descriptor stays open as long as the handle reading
    // from it.
    impl->input.emplace(std::move(opened.value()));
    impl->file = sf_open_fd(impl->input->descriptor(), SFM_READ, &impl->info, SF_FALSE);
    if (!impl->file) return Out::failure(impl->input->problem(sf_strerror(nullptr)));
    // A file of no frames is refused too, since `seek` clamps to frames - 1.
    if (impl->info.channels <= 0 || impl->info.samplerate <= 0 || impl->info.frames <= 0)
        return Out::failure(impl->input->problem("no channels, sample rate or length in the file"));
    return SoundFileStream(std::move(impl));
}

SoundFileStream::SoundFileStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete and unique_ptr can delete it.
SoundFileStream::SoundFileStream(SoundFileStream&&) noexcept = default;
SoundFileStream& SoundFileStream::operator=(SoundFileStream&&) noexcept = default;
SoundFileStream::~SoundFileStream() = default;

int SoundFileStream::channels() const {
    return impl_->info.channels;
}
int SoundFileStream::sampleRate() const {
    return impl_->info.samplerate;
}
double SoundFileStream::length() const {
    return static_cast<double>(impl_->info.frames) / impl_->info.samplerate;
}

void SoundFileStream::seek(double seconds) {
    auto frame = static_cast<sf_count_t>(seconds * impl_->info.samplerate);
    sf_seek(impl_->file, std::clamp<sf_count_t>(frame, 0, impl_->info.frames - 1), SEEK_SET);
}

std::size_t SoundFileStream::read(std::int16_t* out, std::size_t frames, bool loop) {
    std::size_t done = 0;
    bool rewound = false;
    while (done < frames) {
        sf_count_t got = sf_readf_short(impl_->file, out + done * impl_->info.channels,
                                        static_cast<sf_count_t>(frames - done));
        done += static_cast<std::size_t>(std::max<sf_count_t>(got, 0));
        if (done == frames || !loop) break;
        // One empty read may only mean the position was at the end; a second, straight after
        // rewinding, stops an endless loop.
        if (got <= 0 && rewound) break; // nothing readable even from the start
        sf_seek(impl_->file, 0, SEEK_SET);
        // Any frames read clear the flag, so a short clip can wrap repeatedly: from its start, 100
        // frames fill 250 as 100, 100 and 50.
        rewound = got <= 0;
    }
    return done;
}

} // namespace hh
