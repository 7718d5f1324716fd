/*
 * Encodes a sound to disk through libsndfile, then reads the finished file back. A WAV is only
 * measured; an Ogg file gets a serial number derived from its name and is written a second time.
 * The size returned is that of the bytes in memory, which the second write leaves unchanged.
 */
#include "SoundWriter.hpp"

#include "OggSerial.hpp"

#include <sndfile.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace soundgen {
namespace {

std::uint32_t serialFor(const std::string& name) {
    std::uint32_t h = 2166136261u; // FNV-1a: a fixed serial per file name
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h;
}

bool readAll(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

bool writeAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // If the file did not open, the stream is already in a failed state: this writes nothing and
    // the result is false.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

long long writeSound(const Sound& sound, const std::filesystem::path& folder, std::string& error) {
    std::filesystem::path file = folder / sound.fileName();
    SF_INFO info{};
    info.samplerate = sound.sampleRate;
    info.channels = 1;
    info.format = sound.container == Container::Wav ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16)
                                                    : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) {
        // There is no handle to ask after a failed open, so a null one fetches the library's last
        // open error.
        error = file.string() + ": " + sf_strerror(nullptr);
        return -1;
    }
    int on = SF_TRUE, off = SF_FALSE;
    // Samples beyond full scale are held at the limit instead of wrapping round to the other sign.
    sf_command(out, SFC_SET_CLIPPING, &on, sizeof on);
    // A PEAK chunk holds a time stamp, which has no place in a file meant to be the same on each
    // run.
    sf_command(out, SFC_SET_ADD_PEAK_CHUNK, &off, sizeof off);
    if (sound.container == Container::Ogg) {
        double quality = 0.4;
        // The encoder takes its quality before the first samples are written, not after.
        sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    auto count = static_cast<sf_count_t>(sound.samples.size());
    sf_count_t written = sf_write_float(out, sound.samples.data(), count);
    // Fetched now because sf_close frees the handle.
    std::string closeError = sf_strerror(out);
    // sf_close stands first in the test so that the file is closed even after a short write.
    if (sf_close(out) != 0 || written != count) {
        error = file.string() + ": " + closeError;
        return -1;
    }

    std::string bytes;
    if (!readAll(file, bytes)) {
        error = file.string() + ": cannot read it back";
        return -1;
    }
    if (sound.container == Container::Ogg) {
        std::string why;
        // fixOggSerial fills in its reason whenever it returns false, so an empty one here means
        // that the write failed.
        if (!fixOggSerial(bytes, serialFor(sound.name), why) || !writeAll(file, bytes)) {
            error = file.string() + ": " + (why.empty() ? "cannot write it" : why);
            return -1;
        }
    }
    return static_cast<long long>(bytes.size());
}

} // namespace soundgen
