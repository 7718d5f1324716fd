/*
 * Hands the light's settings to `Fields`, the kind as one of three names and the spot cone with a
 * range that ends below a half turn.
 */
#include "platform/render/Light.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void Light::describeFields(Fields& f) {
    f.enumeration<&Light::kind>(
         *this, {{"Directional", Kind::Directional}, {"Point", Kind::Point}, {"Spot", Kind::Spot}})
        .field<&Light::intensity>(*this, FieldRange{0, 1e6})
        .field<&Light::color>(*this)
        .field<&Light::range>(*this, FieldRange{0, 1e6})
        .field<&Light::spotAngle>(*this, FieldRange{0, 179});
}

} // namespace hh
