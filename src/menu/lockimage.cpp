#include "menu/lockimage.hpp"

#include "menu/level_script.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/GuardedCall.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"

namespace hh {

void lockimage::describeFields(Fields& f) {
    f.field<&lockimage::lockimg>(*this).field<&lockimage::button>(*this);
}

void lockimage::onStart() {
    // The buttons must be opened before their pictures are decided, whatever order the
    // scene starts its components in. A fault in that pass is the level list's own.
    for (Ref<level_script>& levels : scene().findComponents<level_script>())
        callGuarded(*levels, "start", [&] { levels->unlockOnce(); });
    if (button->interactable) lockimg->setActive(false);
}

} // namespace hh
