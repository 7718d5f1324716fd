#pragma once

#include "platform/audio/AudioFrame.hpp"
#include "platform/scene/SceneSystem.hpp"

#include <vector>

namespace hh {

class AudioSource;
class Scene;

/// The scene's playing audio sources. Once a frame, after every component call, it moves
/// each one's playhead on by the frame's game time × |pitch|, ends the non-looping ones that
/// reached their clip's end and wraps the looping ones. A source joins when it starts and
/// leaves when it stops, so silent sources cost nothing.
class AudioPlayback : public SceneSystem {
public:
    explicit AudioPlayback(Scene& scene);
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;
    ~AudioPlayback() override;

    void beforeRender() override;
    /// Adds the playing sources' state to the frame's snapshot for the mixer: positions
    /// from their transforms, velocities from how far they moved since the last snapshot,
    /// paused at time scale 0 unless they ignore it.
    void snapshot(AudioFrame& frame);
    /// How many sources are playing now.
    int playingCount() const { return static_cast<int>(playing_.size()); }

private:
    friend class AudioSource;
    void add(AudioSource& source);
    void remove(AudioSource& source);

    Scene& scene_;
    std::vector<AudioSource*> playing_;
};

} // namespace hh
