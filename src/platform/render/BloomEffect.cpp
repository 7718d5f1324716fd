/*
 * Hands the glow's strength and threshold to `Fields`, each with its own range.
 */
#include "platform/render/BloomEffect.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void BloomEffect::describeFields(Fields& f) {
    f.field<&BloomEffect::intensity>(*this, FieldRange{0})
        .field<&BloomEffect::threshold>(*this, FieldRange{0, 1});
}

} // namespace hh
