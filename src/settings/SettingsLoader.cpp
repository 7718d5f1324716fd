/*
 * Applies stored settings to a level in two steps run by one routine. Sound, overlay and view
 * distance are set first; bloom and fog follow at the end of the frame.
 */
#include "settings/SettingsLoader.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/render/BloomEffect.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/ProgressKeys.hpp"
#include "settings/ViewDistance.hpp"

namespace hh {

void SettingsLoader::describeFields(Fields& f) {
    f.field<&SettingsLoader::AmbiantSound>(*this)
        .field<&SettingsLoader::overlay>(*this)
        .field<&SettingsLoader::mainCamera>(*this)
        .field<&SettingsLoader::fogParticle>(*this);
}

void SettingsLoader::onStart() {
    startRoutine(apply());
}

Routine SettingsLoader::apply() {
    PreferenceStore& store = engine().prefs();
    // A camera already assigned wins; the scene's main camera is only the fallback.
    if (!mainCamera) mainCamera = Camera::main(scene());
    if (isYes(store, keys::kAmbientSound))
        AmbiantSound->play();
    else
        AmbiantSound->stop();
    // This only hides: a stored yes leaves the object's active state as it was.
    if (!isYes(store, keys::kOverlay)) overlay->setActive(false);
    mainCamera->farClip = farClipFor(store.readFloat(keys::kViewDistance));
    // The camera's effects are set once every component has started this frame.
    co_await endOfFrame();
    // The camera is tested again because other code can run during the wait. Bloom and fog are
    // also read only now, so a change stored meanwhile counts.
    if (mainCamera)
        mainCamera->object().component<BloomEffect>()->setEnabled(isYes(store, keys::kBloom));
    fogParticle->setActive(isYes(store, keys::kFog));
}

} // namespace hh
