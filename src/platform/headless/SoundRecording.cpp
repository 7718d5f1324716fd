/*
 * Has the run's mixer keep all it mixes from the opening on, then writes it as one stereo file at
 * the end. A run without a mixer reports that and gives the same exit code as a failed write.
 */
#include "platform/headless/SoundRecording.hpp"

#include "platform/audio/openal/OpenAlAudio.hpp"
#include "platform/audio/sndfile/SoundFileSamples.hpp"

#include <iostream>

namespace hh {

void SoundRecording::opened(const RunBackends& backends) {
    mixer_ = backends.mixer;
    if (mixer_) mixer_->keepAll(true);
}

std::optional<ExitCode> SoundRecording::finish(Engine&) {
    if (!mixer_) {
        std::cerr << "hillhaul: --record: no sound was mixed\n";
        return ExitCode::SoundNotWritten;
    }
    Status written = writeStereoFile(file_, mixer_->allMixed(), mixer_->sampleRate());
    if (!written) {
        std::cerr << "hillhaul: --record: " << written.error() << "\n";
        return ExitCode::SoundNotWritten;
    }
    return {};
}

} // namespace hh
