/*
 * Turns game time into an index into the frame list and shows that picture. Each frame onFrame()
 * asks frameAt(), which keeps no playback state, so nothing drifts when frames are skipped.
 */
#include "splash/TextureVideo.hpp"

#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

#include <cmath>
#include <string>

namespace hh {

void TextureVideo::describeFields(Fields& f) {
    f.field<&TextureVideo::frames>(*this)
        .field<&TextureVideo::framesPerSecond>(*this)
        .field<&TextureVideo::meshRenderer>(*this);
}

void TextureVideo::onStart() {
    meshRenderer = object().component<MeshRenderer>();
}

int TextureVideo::frameAt(double seconds) const {
    // An empty list must leave here: fmod by a count of 0 gives no number to cast.
    if (frames.size() == 0) return -1;
    double step = std::floor(seconds * framesPerSecond);
    if (!std::isfinite(step)) return -1;
    // Wraps backwards too, for a negative rate.
    double count = static_cast<double>(frames.size());
    // At 10 frames per second, 2.57 s is step 25, which is entry 1 of 8; step -3 becomes entry 5.
    double index = std::fmod(step, count);
    if (index < 0) index += count;
    return static_cast<int>(index);
}

void TextureVideo::onFrame() {
    int index = frameAt(engine().time().gameTime);
    if (index < 0) {
        // Nothing to show is not worth a line every frame.
        if (frames.size() == 0 && !reportedEmpty_) {
            reportedEmpty_ = true;
            logLine(std::string(kNoFramesLogLine) + object().name() + "'");
        }
        return;
    }
    meshRenderer->material().mainTexture = frames[index];
}

} // namespace hh
