#pragma once

#include "platform/audio/AudioFrame.hpp"

#include <cstddef>
#include <vector>

namespace hh {

/// What plays the sound: it gets each frame's snapshot of the playing sources after the
/// frame's calls. The OpenAL mixer is one; a run without it is silent.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Brings the mixer to this frame's state (starts, stops, moves and pauses voices).
    virtual void present(const AudioFrame& frame) = 0;
    /// The last `frames` stereo frames mixed (interleaved left, right; fewer when less was
    /// mixed); empty for a backend that plays to a device and keeps nothing.
    virtual std::vector<float> lastMixed(std::size_t frames) const = 0;
    /// Samples per second of the mix.
    virtual int sampleRate() const = 0;
};

/// The audio volumes the player chose, applied by the backend each frame.
struct AudioMix {
    float masterVolume = 1;  ///< 0..1
    float effectsVolume = 1; ///< 0..1; the user interface's sounds ignore it
};

} // namespace hh
