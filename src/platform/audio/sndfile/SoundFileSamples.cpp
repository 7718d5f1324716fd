#include "platform/audio/sndfile/SoundFileSamples.hpp"

#include "platform/core/ReadOnlyFile.hpp"

#include <sndfile.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace hh {

Result<SoundSamples> readSoundFile(const std::filesystem::path& file) {
    using Out = Result<SoundSamples>;
    auto opened = ReadOnlyFile::open(file, FileKind::Sound);
    if (!opened) return Out::failure(opened.error());
    const ReadOnlyFile& input = opened.value();
    SF_INFO info{};
    SNDFILE* sound = sf_open_fd(input.descriptor(), SFM_READ, &info, SF_FALSE);
    if (!sound) return Out::failure(input.problem(sf_strerror(nullptr)));
    SoundSamples out;
    out.channels = info.channels;
    out.sampleRate = info.samplerate;
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
        sf_close(sound);
        return Out::failure(input.problem("no channels, sample rate or length in the file"));
    }
    // The length is what the file says, which a damaged one may make up.
    if (static_cast<std::uint64_t>(info.frames) * static_cast<std::uint64_t>(info.channels) >
        kMaxSoundSamples) {
        sf_close(sound);
        return Out::failure(input.problem("longer than the limit of " +
                                          std::to_string(kMaxSoundSamples) + " samples"));
    }
    out.samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
    sf_count_t read = sf_readf_short(sound, out.samples.data(), info.frames);
    sf_close(sound);
    out.samples.resize(static_cast<std::size_t>(read) * info.channels);
    return out;
}

Status writeStereoFile(const std::filesystem::path& file, const std::vector<float>& samples,
                       int sampleRate) {
    std::string ext = file.extension().string();
    SF_INFO info{};
    info.channels = 2;
    info.samplerate = sampleRate;
    if (ext == ".ogg")
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    else if (ext == ".flac")
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    else if (ext == ".wav")
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    else
        return Status::failure("unknown sound file extension '" + ext + "'");
    const auto failed = [&](const std::string& why) {
        return Status::failure("cannot write '" + file.string() + "': " + why);
    };
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sound) return failed(sf_strerror(nullptr));
    if (ext == ".ogg") {
        double quality = 0.3; // small files; a recording to listen to, not to master from
        sf_command(sound, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    sf_count_t frames = static_cast<sf_count_t>(samples.size() / 2);
    errno = 0;
    sf_count_t written = sf_writef_float(sound, samples.data(), frames);
    // The system's reason where there is one: libsndfile's own for a failed write through
    // its encoders names none.
    const std::string error = written == frames ? ""
                              : errno != 0      ? std::strerror(errno)
                                                : sf_strerror(sound);
    // The encoder's last pages and the header's lengths are written as the file closes.
    const int closed = sf_close(sound);
    if (error.empty() && closed == 0) return Status{};
    // A part of a recording is none: a plain file left half written goes (a link, a
    // device or a pipe stays as it was).
    std::error_code ignored;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ignored)))
        std::filesystem::remove(file, ignored);
    return failed(!error.empty() ? error : sf_error_number(closed));
}

} // namespace hh
