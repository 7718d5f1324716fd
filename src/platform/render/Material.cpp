#include "platform/render/Material.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void Material::describeFields(Fields& f) {
    f.field("color", color).field("mainTexture", mainTexture).field<&Material::shader>(*this);
}

} // namespace hh
