/*
 * Exposes the shade as a field and tells callers such as the pointer router whether an object's
 * modal panel blocks now.
 */
#include "platform/ui/ModalPanel.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void ModalPanel::describeFields(Fields& f) {
    f.field<&ModalPanel::shade>(*this);
}

bool ModalPanel::holds(const SceneObject& o) {
    const Ref<ModalPanel> modal = o.component<ModalPanel>();
    return modal && modal->alive() && modal->isActiveAndEnabled();
}

} // namespace hh
