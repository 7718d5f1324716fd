#include "platform/video/VideoPlayback.hpp"

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/video/VideoPlayer.hpp"

namespace hh {

VideoPlayback::VideoPlayback(Scene& scene) : scene_(scene) {}

VideoPlayback::~VideoPlayback() {
    // The scene's components may outlive its systems; they must not reach back here.
    for (VideoPlayer* p : playing_)
        p->playback_ = nullptr;
}

void VideoPlayback::add(VideoPlayer& player) {
    if (player.playback_) return;
    player.playback_ = this;
    player.playbackIndex_ = playing_.size();
    playing_.push_back(&player);
}

void VideoPlayback::remove(VideoPlayer& player) {
    if (player.playback_ != this) return;
    std::size_t i = player.playbackIndex_;
    playing_[i] = playing_.back();
    playing_[i]->playbackIndex_ = i;
    playing_.pop_back();
    player.playback_ = nullptr;
}

void VideoPlayback::beforeRender() {
    const Time& clock = scene_.context().time();
    for (std::size_t i = 0; i < playing_.size();) {
        VideoPlayer& p = *playing_[i];
        if (p.advance(clock.lastFrameTime, clock.frame)) {
            ++i;
        } else {
            remove(p); // the last one moves into this place, so `i` stays
        }
    }
}

} // namespace hh
