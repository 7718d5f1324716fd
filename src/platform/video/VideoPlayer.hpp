#pragma once

#include "platform/scene/Component.hpp"
#include "platform/video/VideoClip.hpp"
#include "platform/video/VideoInfo.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

class VideoPlayback;

/// A video player on a scene object: which clip, whether it starts on its own, loops, and
/// how fast it runs. Game code sets this state; a video backend decodes and shows it. The
/// headless twin keeps time without decoding: a playing clip's time moves by the frame's
/// game time × `playbackSpeed` (still while the time scale is 0), and the current frame is
/// the one that time falls in. A non-looping clip stops at its end and keeps its last frame;
/// a looping one wraps. A clip whose file is missing or unreadable has length 0 and no
/// frames (logged once). A player that is disabled, or whose object is inactive, stops.
class VideoPlayer : public Component {
public:
    static constexpr std::string_view kType = "VideoPlayer";

    ~VideoPlayer() override;

    VideoClip clip;          ///< what plays; empty plays nothing
    bool playOnAwake = true; ///< starts playing when the component is created
    bool isLooping = false;  ///< starts again at the end
    float playbackSpeed = 1; ///< factor on game time, 0..10 (0 holds the picture)

    void describeFields(Fields& f) override;
    void onCreate() override;
    void onDisabled() override;
    void onDestroyed() override;

    /// Starts the clip from its beginning (also when it already plays). It starts now: the
    /// frame it is called in does not move its time.
    void play();
    /// Stops it and goes back to the beginning.
    void stop();
    bool isPlaying() const { return playing_; }
    /// Seconds into the clip.
    double time() const { return time_; }
    /// The picture shown: the frame `time` falls in, 0..frameCount-1 (0 for an empty clip).
    int frame() const;
    /// The clip's length in seconds (0 for an empty or unreadable clip).
    double length() const { return info().length; }
    /// How many pictures the clip has (0 for an empty or unreadable clip).
    int frameCount() const { return info().frameCount; }
    /// Pictures per second of the clip (0 for an empty or unreadable clip).
    double frameRate() const { return info().frameRate; }
    /// What the clip's file holds, read once per file.
    const VideoInfo& info() const;

private:
    friend class VideoPlayback;
    /// Moves the time on by one frame; false once a non-looping clip has ended.
    bool advance(float frameTime, std::uint64_t frame);

    bool playing_ = false;
    double time_ = 0;
    std::uint64_t startFrame_ = 0; ///< the frame `play` was last called in
    // What the clip last looked up holds, and which clip that was.
    mutable std::string infoOf_;
    mutable VideoInfo info_;
    VideoPlayback* playback_ = nullptr; ///< the scene's playback while playing
    std::size_t playbackIndex_ = 0;     ///< place in its list
};

} // namespace hh
