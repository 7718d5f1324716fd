/*
 * Gets a sound file's playing time from the frame count and sample rate that libsndfile fills in
 * on opening, reading no samples itself.
 */
#include "platform/audio/sndfile/SoundFileLength.hpp"

#include <sndfile.h>

#include <system_error>

namespace hh {

Result<double> soundFileLength(const std::filesystem::path& file) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return Result<double>::failure("no such file");
    if (!std::filesystem::is_regular_file(status))
        return Result<double>::failure("not a regular file");

    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    // With no handle to ask, a null argument fetches the error of the failed open.
    if (!sound) return Result<double>::failure(sf_strerror(nullptr));
    sf_close(sound);
    if (info.samplerate <= 0 || info.frames < 0)
        return Result<double>::failure("no sample rate or length in the file");
    // 72000 frames at 48000 Hz give 1.5; the cast keeps the fraction.
    return static_cast<double>(info.frames) / info.samplerate;
}

} // namespace hh
