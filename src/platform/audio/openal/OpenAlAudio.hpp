#pragma once

#include "platform/audio/AudioBackend.hpp"
#include "platform/core/Result.hpp"

#include <cstdint>
#include <memory>

namespace hh {

/// How the OpenAL mixer is opened.
struct OpenAlOptions {
    /// true: no sound card; each frame mixes its own length of samples into memory (headless
    /// runs, tests, recordings). false: the system's default output device.
    bool loopback = false;
    int sampleRate = 48000;    ///< of the loopback mix
    int maxVoices = 32;        ///< OpenAL sources; more playing sounds share them by loudness
    float captureSeconds = 30; ///< how much of the loopback mix is kept for `lastMixed`
};

/// The audio backend on OpenAL Soft: one OpenAL source per audible playing sound, clips
/// decoded once and shared (those over 4 s streamed from their file in quarter-second
/// chunks instead), the listener at the snapshot's listener. When more sounds play
/// than there are voices, the quietest (by volume and distance) wait voiceless, keeping
/// their state, and take a voice back when one frees.
class OpenAlAudio : public AudioBackend {
public:
    /// Opens the device; fails when there is none (or no loopback support).
    static Result<std::unique_ptr<OpenAlAudio>> open(const OpenAlOptions& options);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void present(const AudioFrame& frame) override;
    std::vector<float> lastMixed(std::size_t frames) const override;
    int sampleRate() const override;
    /// Every stereo frame mixed so far on a loopback device, when `keepAll` was set (for a
    /// recording); otherwise empty.
    const std::vector<float>& allMixed() const;
    /// Keeps every mixed frame from now on (recordings).
    void keepAll(bool keep);
    /// Sounds that had a voice in the last frame.
    int voicedCount() const;

    struct Impl;

private:
    explicit OpenAlAudio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace hh
