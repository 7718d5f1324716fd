/*
 * Lists the fog's settings as fields, its mode by name. The density and the two distances each
 * carry their own range, starting at 0.
 */
#include "platform/render/SceneFog.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void SceneFog::describeFields(Fields& f) {
    f.enumeration<&SceneFog::mode>(*this,
                                   {{"Linear", Mode::Linear}, {"Exponential", Mode::Exponential}})
        .field<&SceneFog::color>(*this)
        .field<&SceneFog::density>(*this, FieldRange{0})
        .field<&SceneFog::startDistance>(*this, FieldRange{0})
        .field<&SceneFog::endDistance>(*this, FieldRange{0});
}

} // namespace hh
