#include "platform/scene/CallLists.hpp"

namespace hh {

void CallLists::update(Component& c) {
    bool live = c.live_ && !c.destroyed_;
    bool waits = live && !c.started_;
    bool called = live && c.started_;
    if (waits != c.waitsForStart_) {
        c.waitsForStart_ = waits;
        if (waits)
            starts_.insert(c, c.order_);
        else
            starts_.remove(c, c.order_);
    }
    if (called != c.takesCalls_) {
        c.takesCalls_ = called;
        for (int i = 0; i < kHookCount; ++i) {
            if (!c.hooks_.has(static_cast<Hook>(i))) continue;
            CallList& list = lists_[static_cast<std::size_t>(i)];
            if (called)
                list.insert(c, c.order_);
            else
                list.remove(c, c.order_);
        }
    }
}

std::vector<Component*> CallLists::takeStarts() {
    std::vector<Component*> due = starts_.takeAll();
    for (Component* c : due)
        c->waitsForStart_ = false;
    return due;
}

} // namespace hh
