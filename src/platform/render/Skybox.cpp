/*
 * Exposes the sky's one setting, its material reference, as a field.
 */
#include "platform/render/Skybox.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void Skybox::describeFields(Fields& f) {
    f.field<&Skybox::material>(*this);
}

} // namespace hh
