#pragma once

#include "platform/headless/RunObserver.hpp"

#include <filesystem>

namespace hh {

/// `--record FILE`: keeps every sample the run mixes and writes them to FILE at its end
/// (.ogg, .flac or .wav).
class SoundRecording : public RunObserver {
public:
    explicit SoundRecording(std::filesystem::path file) : file_(std::move(file)) {}

    void opened(const RunBackends& backends) override;
    std::optional<ExitCode> finish(Engine& engine) override;

private:
    std::filesystem::path file_;
    OpenAlAudio* mixer_ = nullptr; ///< the run's, when OpenAL opened
};

} // namespace hh
