/*
 * Keeps a clip's playing state and time. Starting puts the player on the scene's playback list,
 * which then calls `advance` once a frame and drops the player when that returns false. Stopping
 * takes it off the list directly, and clip facts come from the library through a small cache.
 */
#include "platform/video/VideoPlayer.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/video/VideoClipLibrary.hpp"
#include "platform/video/VideoPlayback.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

VideoPlayer::~VideoPlayer() {
    // The playback list holds plain pointers, so a player must leave it before it goes.
    if (playback_) playback_->remove(*this);
}

void VideoPlayer::describeFields(Fields& f) {
    f.field("clip", static_cast<AssetPath&>(clip))
        .field<&VideoPlayer::playOnAwake>(*this)
        .field<&VideoPlayer::isLooping>(*this)
        .field<&VideoPlayer::playbackSpeed>(*this, FieldRange{0, 10})
        .readOnly("isPlaying", [this] { return isPlaying(); })
        .readOnly("time", [this] { return static_cast<float>(time()); })
        .readOnly("frame", [this] { return frame(); });
}

void VideoPlayer::onCreate() {
    if (playOnAwake && !clip.empty()) play();
}

void VideoPlayer::onDisabled() {
    stop();
}

void VideoPlayer::onDestroyed() {
    stop();
}

void VideoPlayer::play() {
    if (clip.empty() || !isActiveAndEnabled()) {
        stop();
        return;
    }
    info(); // a missing file is reported when first played, not later
    playing_ = true;
    time_ = 0;
    startFrame_ = scene().context().time().frame;
    scene().system<VideoPlayback>().add(*this);
}

void VideoPlayer::stop() {
    playing_ = false;
    time_ = 0;
    if (playback_) playback_->remove(*this);
}

int VideoPlayer::frame() const {
    const VideoInfo& clipInfo = info();
    if (clipInfo.frameCount <= 0) return 0;
    double at = std::floor(time_ * clipInfo.frameRate);
    // Written as a negation so that NaN gives 0 as well.
    if (!(at >= 0)) return 0;
    // At the very end the time equals the length: 2 s at 25 pictures per second gives 50, held to
    // 49 in a clip of 50. The limit is applied before the cast, so a huge value cannot overflow
    // the int.
    return static_cast<int>(std::min(at, static_cast<double>(clipInfo.frameCount - 1)));
}

const VideoInfo& VideoPlayer::info() const {
    if (clip.empty() || !hasObject()) {
        static const VideoInfo none;
        return none;
    }
    // Compared by path, so changing `clip` leads to a new lookup on the next call.
    if (clip.path != infoOf_) {
        const SceneContext& context = scene().context();
        VideoClipLibrary* library = context.services().find<VideoClipLibrary>();
        if (!library) library = &VideoClipLibrary::shared();
        info_ = library->info(context.assetsDir(), clip);
        infoOf_ = clip.path;
    }
    return info_;
}

bool VideoPlayer::advance(float frameTime, std::uint64_t frame) {
    if (!playing_) return false;
    if (frame == startFrame_) return true;
    double length = info().length;
    time_ += static_cast<double>(frameTime) * std::max(0.0f, playbackSpeed);
    if (time_ < length) return true;
    if (isLooping) {
        // The overshoot is kept: 2.1 s into a 2 s clip goes on at 0.1. A length of 0 would make
        // `fmod` return NaN.
        time_ = length > 0 ? std::fmod(time_, length) : 0;
        return true;
    }
    // The last picture stays on screen.
    playing_ = false;
    // Unlike `stop`, this keeps the time at the end, so `frame` gives the last picture. Leaving
    // the list is up to the caller, which is walking it.
    time_ = length;
    return false;
}

} // namespace hh
