#include "menu/MainUtility.hpp"

#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "progress/Coins.hpp"
#include "progress/ProgressKeys.hpp"

namespace hh {

void MainUtility::describeFields(Fields& f) {
    f.operation<&MainUtility::Exit>(*this)
        .operation<&MainUtility::SetTrue>(*this)
        .operation<&MainUtility::SetFalse>(*this)
        .operation<&MainUtility::ToggleObject>(*this)
        .operation<&MainUtility::LoadLevel>(*this)
        .operation<&MainUtility::OpenURL>(*this);
    f.field<&MainUtility::startingScore>(*this)
        .field<&MainUtility::xResolution>(*this)
        .field<&MainUtility::yResolution>(*this)
        .field<&MainUtility::developerKeys>(*this);
}

void MainUtility::onCreate() {
    engine().screen().requestResolution(xResolution, yResolution, true);
    // The menu is laid out for 16:9 whatever the screen's shape (unless the player asked for
    // the whole screen). Without a main camera this throws, and the first-run defaults wait
    // for a menu that has one.
    Camera::main(scene())->aspect = mainViewAspect(engine().prefs(), kMenuAspect);
    writeFirstRunDefaults(engine().prefs(), startingScore);
}

void MainUtility::onFrame() {
    if (!developerKeys) return;
    Keyboard& keys = engine().keyboard();
    PreferenceStore& store = engine().prefs();
    // The store logs a write it could not save; the menu goes on with the value in memory.
    if (keys.pressed(Key::H)) {
        if (store.eraseAll()) logLine(kEraseLogLine);
    }
    if (keys.pressed(Key::E)) {
        (void)addSavedCoins(store, kDeveloperCoins);
    }
}

void MainUtility::Exit() {
    engine().quit();
}

void MainUtility::SetTrue(Ref<SceneObject> target) {
    target->setActive(true);
}

void MainUtility::SetFalse(Ref<SceneObject> target) {
    target->setActive(false);
}

void MainUtility::ToggleObject(Ref<SceneObject> target) {
    target->setActive(!target->activeSelf());
}

void MainUtility::LoadLevel(const std::string& name) {
    engine().loadScene(name);
}

void MainUtility::OpenURL(const std::string& val) {
    engine().openUrl(val);
}

void useDeveloperKeys(Engine& engine, SceneOverrides& kept) {
    kept.set(std::string(MainUtility::kType), "developerKeys", true);
    engine.context().services().provide<SceneOverrides>(kept);
}

} // namespace hh
