/*
 * Holds the playing state of one sound and keeps its time without any audio device. play() resets
 * the playhead and joins the scene's AudioPlayback, which calls advance() once a frame until it
 * returns false; stop() and the destructor leave that list. Length and file path are cached by
 * clip name, so a changed clip is noticed at the next lookup.
 */
#include "platform/audio/AudioSource.hpp"

#include "platform/audio/AudioClipLibrary.hpp"
#include "platform/audio/AudioPlayback.hpp"
#include "platform/scene/AssetFile.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"

#include <cmath>

namespace hh {

AudioSource::~AudioSource() {
    if (playback_) playback_->remove(*this);
}

void AudioSource::describeFields(Fields& f) {
    f.field("clip", static_cast<AssetPath&>(clip))
        .field<&AudioSource::loop>(*this)
        .field<&AudioSource::playOnAwake>(*this)
        .field<&AudioSource::spatialBlend>(*this, FieldRange{0, 1})
        .field<&AudioSource::volume>(*this, FieldRange{0, 1})
        .field<&AudioSource::pitch>(*this, FieldRange{-3, 3})
        .field<&AudioSource::ignoresTimeScale>(*this)
        .readOnly("isPlaying", [this] { return isPlaying(); });
}

void AudioSource::onCreate() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisabled() {
    stop();
}

void AudioSource::onDestroyed() {
    stop();
}

void AudioSource::play() {
    // Counted even when nothing can play; the mixer compares this number to tell a restart from a
    // sound that goes on.
    ++playCount_;
    if (clip.empty() || !isActiveAndEnabled()) {
        stop();
        return;
    }
    clipLength(); // a missing file is reported when first played, not later
    playing_ = true;
    playhead_ = 0;
    startFrame_ = scene().context().time().frame;
    scene().system<AudioPlayback>().add(*this);
}

void AudioSource::stop() {
    playing_ = false;
    playhead_ = 0;
    if (playback_) playback_->remove(*this);
}

float AudioSource::clipLength() const {
    if (clip.empty() || !hasObject()) return 0;
    if (clip.path != lengthOf_) {
        const SceneContext& context = scene().context();
        AudioClipLibrary* library = context.services().find<AudioClipLibrary>();
        if (!library) library = &AudioClipLibrary::shared();
        length_ = library->length(context.assetsDir(), clip);
        lengthOf_ = clip.path;
    }
    return length_;
}

const std::filesystem::path& AudioSource::clipFile() const {
    if (clip.path != fileOf_) {
        // Stored before resolving, so a name that fails keeps an empty path and is not tried again
        // until the clip name changes.
        fileOf_ = clip.path;
        file_.clear();
        if (!clip.empty() && hasObject()) {
            auto resolved = resolveAsset(scene().context().assetsDir(), clip.path);
            if (resolved) file_ = std::filesystem::absolute(resolved.value()).lexically_normal();
        }
    }
    return file_;
}

bool AudioSource::advance(float frameTime, std::uint64_t frame) {
    if (!playing_) return false;
    if (frame == startFrame_) return true;
    double length = clipLength();
    playhead_ += static_cast<double>(frameTime) * std::fabs(pitch);
    if (playhead_ < length) return true;
    if (loop) {
        // The overshoot is kept: a 2 s clip at 1.9 s moved by 0.3 s goes on from 0.2 s. Length 0
        // is handled apart because fmod by zero gives NaN.
        playhead_ = length > 0 ? std::fmod(playhead_, length) : 0;
        return true;
    }
    // The list is left alone here, since AudioPlayback is walking it and removes the source itself
    // on false.
    playing_ = false;
    playhead_ = 0;
    return false;
}

} // namespace hh
