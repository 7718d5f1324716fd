/*
 * Registers the ambient colour and intensity as fields, with intensity ranged 0 to 1e6.
 */
#include "platform/render/SceneAmbient.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void SceneAmbient::describeFields(Fields& f) {
    f.field<&SceneAmbient::color>(*this).field<&SceneAmbient::intensity>(*this, FieldRange{0, 1e6});
}

} // namespace hh
