#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/Component.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace hh {

class AudioPlayback;

/// A sound player on a scene object: which clip, how loud, how fast, whether it loops and
/// whether it is positional. Game code sets this state; the audio backend plays it. The
/// headless twin keeps time: a playing source's playhead moves by the frame's game time ×
/// |pitch| (still while the time scale or the pitch is 0); a non-looping clip ends after its
/// length ÷ pitch of game time, a looping one wraps. A clip whose file is missing or
/// unreadable is silent, of length 0 (logged once): it ends at once, or loops at 0. At time
/// scale 0 the headless playhead stands still and the mixer pauses the sound, unless it
/// `ignoresTimeScale` (its playhead then moves by real time). A source
/// that is disabled, or whose object is inactive, stops and cannot be played. Can be added
/// at run time (`object.addComponent<AudioSource>()`).
class AudioSource : public Component {
public:
    static constexpr std::string_view kType = "AudioSource";

    ~AudioSource() override;

    AudioClip clip;          ///< what plays; empty plays nothing
    bool loop = false;       ///< start again at the end
    bool playOnAwake = true; ///< starts playing when the component is created
    float spatialBlend = 0;  ///< 0 plain stereo, 1 fully positional (3D), 0..1
    float volume = 1;        ///< 0..1
    float pitch = 1;         ///< playback speed factor, 1 as recorded; its sign is ignored
    /// A user-interface sound (a menu click): it plays on while the time scale is 0, when
    /// every other sound pauses where it is, and the effects volume leaves it alone.
    bool ignoresTimeScale = false;

    void describeFields(Fields& f) override;
    void onCreate() override;
    void onDisabled() override;
    void onDestroyed() override;

    /// Starts the clip from its beginning (also when it already plays). The sound starts
    /// now: the frame it is called in does not move its playhead.
    void play();
    /// Stops it; the next play starts from the beginning.
    void stop();
    bool isPlaying() const { return playing_; }
    /// Seconds into the clip (0 when stopped).
    float time() const { return static_cast<float>(playhead_); }
    /// The clip's length in seconds (0 for an empty or unreadable clip), read from its file
    /// once per file.
    float clipLength() const;
    /// How many times `play` has been called since creation (tests and traces).
    int playCount() const { return playCount_; }

private:
    friend class AudioPlayback;
    /// The clip's file, resolved under the assets folder once per clip name (empty when it
    /// cannot be read).
    const std::filesystem::path& clipFile() const;

    /// Moves the playhead on by one frame; false once the clip has ended.
    bool advance(float frameTime, std::uint64_t frame);

    bool playing_ = false;
    double playhead_ = 0;
    int playCount_ = 0;
    std::uint64_t startFrame_ = 0; ///< the frame `play` was last called in
    // The length of the clip last looked up, and which clip that was.
    mutable std::string lengthOf_;
    mutable float length_ = 0;
    mutable std::string fileOf_;
    mutable std::filesystem::path file_;
    static inline std::uint64_t serials_ = 0;
    std::uint64_t serial_ = ++serials_; ///< the backend's name for this source
    Vector3 lastPosition_;              ///< where the object was at the last snapshot
    std::uint64_t lastSnapshot_ = 0;    ///< the frame of that snapshot (0: none yet)
    AudioPlayback* playback_ = nullptr; ///< the scene's playback while playing
    std::size_t playbackIndex_ = 0;     ///< place in its list
};

} // namespace hh
