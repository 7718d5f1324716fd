#include "platform/audio/AudioPlayback.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"

namespace hh {

AudioPlayback::AudioPlayback(Scene& scene) : scene_(scene) {
    playing_.reserve(16);
}

AudioPlayback::~AudioPlayback() {
    // The scene's components may outlive its systems; they must not reach back here.
    for (AudioSource* s : playing_)
        s->playback_ = nullptr;
}

void AudioPlayback::add(AudioSource& source) {
    if (source.playback_) return;
    source.playback_ = this;
    source.playbackIndex_ = playing_.size();
    playing_.push_back(&source);
}

void AudioPlayback::remove(AudioSource& source) {
    if (source.playback_ != this) return;
    std::size_t i = source.playbackIndex_;
    playing_[i] = playing_.back();
    playing_[i]->playbackIndex_ = i;
    playing_.pop_back();
    source.playback_ = nullptr;
}

void AudioPlayback::beforeRender() {
    const Time& clock = scene_.context().time();
    for (std::size_t i = 0; i < playing_.size();) {
        AudioSource& s = *playing_[i];
        if (s.advance(clock.lastFrameTime, clock.frame)) {
            ++i;
        } else {
            remove(s); // the last one moves into this place, so `i` stays
        }
    }
}

} // namespace hh
