/*
 * Declares the one scene field of an otherwise inert component.
 */
#include "ads/VantoAdManager.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void VantoAdManager::describeFields(Fields& f) {
    f.field<&VantoAdManager::hasShownAdOneTime>(*this);
}

} // namespace hh
