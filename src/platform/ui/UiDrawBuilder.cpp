#include "platform/ui/UiDrawBuilder.hpp"

#include "platform/ui/Overlay.hpp"

namespace hh {

UiDrawList buildUiDrawList(const Scene&, const Overlay&) {
    return {};
}

} // namespace hh
