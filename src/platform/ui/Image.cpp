#include "platform/ui/Image.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void Image::describeFields(Fields& f) {
    f.field<&Image::sprite>(*this).field<&Image::color>(*this);
    describeFade(f);
}

} // namespace hh
