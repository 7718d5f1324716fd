/*
 * Registers the two tunable fields and clears the paid mark once the hold has run.
 */
#include "level/Item.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void Item::describeFields(Fields& f) {
    f.field<&Item::taken>(*this).field<&Item::score>(*this);
}

Routine Item::ReScore() {
    co_await waitSeconds(kHoldSeconds);
    taken = false;
}

} // namespace hh
