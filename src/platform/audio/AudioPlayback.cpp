/*
 * Keeps an unordered list of the playing sources, moves their playheads once a frame and copies
 * their state for the mixer. Each listed source holds a pointer back here and its own index, so
 * joining and leaving take constant time; add, remove and the destructor keep those links in step.
 */
#include "platform/audio/AudioPlayback.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/Transform.hpp"

#include <cmath>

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
    // The last source fills the gap: with three sources and i = 0, the third moves to place 0 and
    // its index is rewritten before the list shrinks. When the source is itself the last, these
    // two lines change nothing.
    playing_[i] = playing_.back();
    playing_[i]->playbackIndex_ = i;
    playing_.pop_back();
    source.playback_ = nullptr;
}

void AudioPlayback::beforeRender() {
    const Time& clock = scene_.context().time();
    for (std::size_t i = 0; i < playing_.size();) {
        AudioSource& s = *playing_[i];
        float dt = s.ignoresTimeScale ? clock.realFrameTime : clock.lastFrameTime;
        if (s.advance(dt, clock.frame)) {
            ++i;
        } else {
            remove(s); // the last one moves into this place, so `i` stays
        }
    }
}

} // namespace hh

namespace hh {

void AudioPlayback::snapshot(AudioFrame& frame) {
    const Time& clock = scene_.context().time();
    bool frozen = clock.timeScale <= 0;
    for (AudioSource* s : playing_) {
        const std::filesystem::path& file = s->clipFile();
        if (file.empty()) continue;
        AudioVoice v;
        v.id = s->serial_;
        v.playCount = s->playCount_;
        v.file = file;
        v.time = s->playhead_;
        v.loop = s->loop;
        v.ui = s->ignoresTimeScale;
        v.paused = frozen && !s->ignoresTimeScale;
        v.volume = s->volume;
        v.pitch = std::fabs(s->pitch);
        v.spatialBlend = s->spatialBlend;
        v.position = s->transform().position();
        // A velocity needs a snapshot from the frame just before; on the first one, or after a
        // gap, it keeps its default. Moving 0.5 m in a frame of 0.02 s gives 25 m/s.
        if (s->lastSnapshot_ != 0 && s->lastSnapshot_ + 1 == clock.frame && clock.lastFrameTime > 0)
            v.velocity = (v.position - s->lastPosition_) / clock.lastFrameTime;
        s->lastPosition_ = v.position;
        s->lastSnapshot_ = clock.frame;
        frame.voices.push_back(std::move(v));
    }
}

} // namespace hh
