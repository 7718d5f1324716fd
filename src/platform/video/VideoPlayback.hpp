#pragma once

#include "platform/scene/SceneSystem.hpp"

#include <vector>

namespace hh {

class VideoPlayer;
class Scene;

/// The scene's playing video players. Once a frame, after every component call, it moves
/// each one's time on by the frame's game time × its speed, stops the non-looping ones that
/// reached their clip's end and wraps the looping ones. A player joins when it starts and
/// leaves when it stops, so idle players cost nothing.
class VideoPlayback : public SceneSystem {
public:
    explicit VideoPlayback(Scene& scene);
    VideoPlayback(const VideoPlayback&) = delete;
    VideoPlayback& operator=(const VideoPlayback&) = delete;
    ~VideoPlayback() override;

    void beforeRender() override;
    /// How many players are playing now.
    int playingCount() const { return static_cast<int>(playing_.size()); }

private:
    friend class VideoPlayer;
    void add(VideoPlayer& player);
    void remove(VideoPlayer& player);

    Scene& scene_;
    std::vector<VideoPlayer*> playing_;
};

} // namespace hh
