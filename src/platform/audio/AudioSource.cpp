#include "platform/audio/AudioSource.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"

#include <cmath>

namespace hh {

void AudioSource::describeFields(Fields& f) {
    f.field("clip", static_cast<AssetPath&>(clip))
        .field<&AudioSource::loop>(*this)
        .field<&AudioSource::playOnAwake>(*this)
        .field<&AudioSource::spatialBlend>(*this, FieldRange{0, 1})
        .field<&AudioSource::volume>(*this, FieldRange{0, 1})
        .field<&AudioSource::pitch>(*this, FieldRange{-3, 3})
        .readOnly("isPlaying", [this] { return isPlaying(); });
}

void AudioSource::onCreate() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::play() {
    playing_ = !clip.empty();
    playhead_ = 0;
    ++playCount_;
}

void AudioSource::stop() {
    playing_ = false;
    playhead_ = 0;
}

float AudioSource::clipLength() const {
    return 0; // read from the file by the audio layer
}

void AudioSource::onFrame() {
    if (!playing_) return;
    playhead_ += scene().context().time().frameTime() * std::fabs(pitch);
    float length = clipLength();
    if (length <= 0) return;
    if (playhead_ < length) return;
    if (loop) {
        playhead_ = std::fmod(playhead_, length);
        return;
    }
    stop();
}

} // namespace hh
