#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// A sound player on a scene object: which clip, how loud, how fast, whether it loops and
/// whether it is positional. Game code sets this state; the audio backend plays it. The
/// headless twin keeps time only: a non-looping clip ends after its length ÷ pitch of game
/// time. Can be added at run time (`object.addComponent<AudioSource>()`).
class AudioSource : public Component {
public:
    static constexpr std::string_view kType = "AudioSource";

    AudioClip clip;          ///< what plays; empty plays nothing
    bool loop = false;       ///< start again at the end
    bool playOnAwake = true; ///< starts playing when the component is created
    float spatialBlend = 0;  ///< 0 plain stereo, 1 fully positional (3D), 0..1
    float volume = 1;        ///< 0..1
    float pitch = 1;         ///< playback speed factor, 1 as recorded

    void describeFields(Fields& f) override;
    void onCreate() override;
    void onFrame() override;

    /// Starts the clip from its beginning (also when it already plays).
    void play();
    /// Stops it; the next play starts from the beginning.
    void stop();
    bool isPlaying() const { return playing_; }
    /// Seconds into the clip (0 when stopped).
    float time() const { return playhead_; }
    /// The clip's length in seconds (0 for an empty or unreadable clip).
    float clipLength() const;
    /// How many times `play` has been called since creation (tests and traces).
    int playCount() const { return playCount_; }

private:
    bool playing_ = false;
    float playhead_ = 0;
    int playCount_ = 0;
};

} // namespace hh
