#include "platform/ui/OverlayListener.hpp"

namespace hh {

// Out of line, so the interface's type information lives in one place.
OverlayListener::~OverlayListener() = default;

} // namespace hh
