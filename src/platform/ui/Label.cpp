#include "platform/ui/Label.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void Label::describeFields(Fields& f) {
    f.field<&Label::text>(*this).field<&Label::color>(*this).field<&Label::fontSize>(
        *this, FieldRange{1, 512});
    describeFade(f);
}

} // namespace hh
