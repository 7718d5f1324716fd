#include "level/Pause.hpp"

#include "level/ItemManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string>

namespace hh {

void Pause::describeFields(Fields& f) {
    f.operation<&Pause::SetPause>(*this)
        .operation<&Pause::Resume>(*this)
        .operation<&Pause::Retry>(*this)
        .operation<&Pause::Exit>(*this);
    f.field<&Pause::PauseMenu>(*this).field<&Pause::ScoreText>(*this);
}

void Pause::SetPause() {
    if (!scaleBeforePause_) scaleBeforePause_ = engine().time().timeScale;
    if (auto manager = scene().findComponent<ItemManager>())
        ScoreText->text = std::to_string(manager->TotalScore);
    PauseMenu->setActive(true);
    engine().setTimeScale(0);
}

void Pause::Resume() {
    // When something else let time run while the menu was up (the objective panel's close
    // button), what the pause interrupted is over: the game goes on as it runs now, rather
    // than frozen again with nothing left on screen to free it.
    float now = engine().time().timeScale;
    float scale = now != 0 ? now : scaleBeforePause_.value_or(1.0f);
    scaleBeforePause_.reset();
    engine().setTimeScale(scale);
    PauseMenu->setActive(false);
}

void Pause::onApplicationPause(bool paused) {
    if (!paused || engine().time().timeScale == 0) return;
    if (auto manager = scene().findComponent<ItemManager>();
        manager && manager->outcome() != LevelOutcome::None)
        return;
    SetPause();
}

void Pause::Retry() {
    engine().setTimeScale(1);
    engine().reloadScene();
}

void Pause::Exit(std::string name) {
    engine().setTimeScale(1);
    engine().loadScene(name);
}

} // namespace hh
