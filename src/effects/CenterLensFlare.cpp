/*
 * Turns visibility callbacks into switching a mesh renderer: the search starts at the component's
 * own object, climbs parent by parent and stops at the first one found.
 */
#include "effects/CenterLensFlare.hpp"

#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void CenterLensFlare::describeFields(Fields& f) {
    f.field<&CenterLensFlare::visible>(*this);
}

void CenterLensFlare::show(bool on) {
    Ref<MeshRenderer> renderer;
    for (SceneObject* o = &object(); o && !renderer; o = o->parent())
        renderer = o->component<MeshRenderer>();
    renderer->setEnabled(on);
    visible = on;
}

} // namespace hh
