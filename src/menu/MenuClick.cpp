/*
 * Exposes one operation, which plays the click through the source held as a field.
 */
#include "menu/MenuClick.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void MenuClick::describeFields(Fields& f) {
    f.operation<&MenuClick::Play>(*this);
    f.field<&MenuClick::source>(*this);
}

void MenuClick::Play() {
    source->play();
}

} // namespace hh
