/*
 * Reads the stored bloom choice once, at start, and sets the bloom effect on its own object to
 * match.
 */
#include "settings/EffectLoader.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void EffectLoader::onStart() {
    // The object must carry a BloomEffect, because the lookup's result is used untested.
    object().component<BloomEffect>()->setEnabled(isYes(engine().prefs(), keys::kBloom));
}

} // namespace hh
