/*
 * Exposes a scene change behind the loading panel and a quit as operations.
 */
#include "menu/MainMenu.hpp"

#include "menu/LoadBehindPanel.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void MainMenu::describeFields(Fields& f) {
    f.operation<&MainMenu::LoadLevel>(*this).operation<&MainMenu::Exit>(*this);
    f.field<&MainMenu::Loading>(*this);
}

// The result can be dropped because loadBehindPanel itself hides the panel again when the load is
// refused.
void MainMenu::LoadLevel(const std::string& name) {
    (void)loadBehindPanel(engine(), *Loading, name);
}

void MainMenu::Exit() {
    engine().quit();
}

} // namespace hh
