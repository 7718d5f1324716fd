/*
 * Copies the settings of the bloom and colour grading components on a camera's object into plain
 * values; an effect that is absent or not enabled leaves its flag false and its defaults
 * untouched.
 */
#include "platform/render/frontend/PostEffectsView.hpp"

#include "platform/render/BloomEffect.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ColorGrading.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

PostEffectsView gatherPostEffects(const Camera& camera) {
    PostEffectsView post;
    if (const BloomEffect* bloom = camera.object().component<BloomEffect>().get();
        bloom && bloom->enabled()) {
        // Set even at zero intensity; PostEffectsView::any() discounts such a bloom.
        post.bloom = true;
        post.bloomIntensity = bloom->intensity;
        post.bloomThreshold = bloom->threshold;
    }
    if (const ColorGrading* grading = camera.object().component<ColorGrading>().get();
        grading && grading->enabled()) {
        post.colorGrading = true;
        post.tint = grading->tint;
        post.saturation = grading->saturation;
        post.contrast = grading->contrast;
    }
    return post;
}

} // namespace hh
