// The browser build's sound files, read by the decoder in audio/decode/ (no libsndfile).
#include "platform/audio/sndfile/SoundFileSamples.hpp"

#include "platform/audio/decode/SoundDecoding.hpp"

namespace hh {

Result<SoundSamples> readSoundFile(const std::filesystem::path& file) {
    return decodeSoundFile(file);
}

Status writeStereoFile(const std::filesystem::path&, const std::vector<float>&, int) {
    return Status::failure("the browser build records no sound files");
}

} // namespace hh
