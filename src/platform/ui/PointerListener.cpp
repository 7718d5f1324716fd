#include "platform/ui/PointerListener.hpp"

namespace hh {

// Out of line, so the interface's type information lives in one place.
PointerListener::~PointerListener() = default;

} // namespace hh
