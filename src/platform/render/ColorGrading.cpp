/*
 * Hands tint, saturation and contrast to `Fields`; the two factors share the range 0 to 10.
 */
#include "platform/render/ColorGrading.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void ColorGrading::describeFields(Fields& f) {
    f.field<&ColorGrading::tint>(*this)
        .field<&ColorGrading::saturation>(*this, FieldRange{0, 10})
        .field<&ColorGrading::contrast>(*this, FieldRange{0, 10});
}

} // namespace hh
