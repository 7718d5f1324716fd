#pragma once

#include "platform/core/Result.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace hh {

/// A sound file read a piece at a time (long clips: the ambient loop), 16-bit interleaved.
class SoundFileStream {
public:
    /// Opens a file through ReadOnlyFile (FileKind::Sound) and hands libsndfile its
    /// descriptor; fails for anything but a regular file libsndfile reads.
    static Result<SoundFileStream> open(const std::filesystem::path& file);
    SoundFileStream(SoundFileStream&&) noexcept;
    SoundFileStream& operator=(SoundFileStream&&) noexcept;
    ~SoundFileStream();

    int channels() const;
    int sampleRate() const;
    /// Seconds of sound in the file.
    double length() const;
    /// Moves the read position to `seconds` from the start (clamped to the file).
    void seek(double seconds);
    /// Reads up to `frames` frames into `out` (room for frames × channels samples); with
    /// `loop`, reading past the end goes on from the start. How many frames were read.
    std::size_t read(std::int16_t* out, std::size_t frames, bool loop);

    struct Impl;

private:
    explicit SoundFileStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace hh
