#include "effects/FlareLookAt.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void FlareLookAt::describeFields(Fields& f) {
    f.field<&FlareLookAt::cam>(*this);
}

} // namespace hh
