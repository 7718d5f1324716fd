// The browser build's sound files, read by the decoder in audio/decode/ (no libsndfile).
#include "platform/audio/sndfile/SoundFileLength.hpp"

#include "platform/audio/decode/SoundDecoding.hpp"

namespace hh {

Result<double> soundFileLength(const std::filesystem::path& file) {
    auto decoded = decodeSoundFile(file);
    if (!decoded) return Result<double>::failure(decoded.error());
    const SoundSamples& s = decoded.value();
    return static_cast<double>(s.samples.size() / s.channels) / s.sampleRate;
}

} // namespace hh
