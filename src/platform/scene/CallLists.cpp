/*
 * Keeps each component's list membership in step with its state. join gives the creation number
 * and listener bits but enters no list; update does that, comparing the wanted state with the
 * flags stored in the component. A component waits for its start or takes calls, never both.
 * takeStarts empties the waiting list for startDue.
 */
#include "platform/scene/CallLists.hpp"

#include "platform/core/Log.hpp"

#include <cstdlib>

namespace hh {

void CallLists::join(Component& c) {
    c.order_ = next_++;
    // Bit k of listens_ stands for kinds_[k], so kind 3 sets the value 8; entries of kinds_ must
    // keep their index.
    for (std::size_t k = 0; k < kinds_.size(); ++k)
        if (kinds_[k].test(c)) c.listens_ |= std::uint64_t{1} << k;
}

int CallLists::listenerKind(std::type_index type, ListenerTest test,
                            const std::vector<Component*>& all) {
    for (std::size_t k = 0; k < kinds_.size(); ++k)
        if (kinds_[k].type == type) return static_cast<int>(k);
    if (kinds_.size() == kMaxListenerKinds) {
        // A fixed handful of interfaces exist in the code; more means a broken build.
        logLine("Too many listener interfaces for one scene");
        std::abort();
    }
    std::size_t k = kinds_.size();
    kinds_.push_back({type, test, {}});
    for (Component* c : all) {
        if (c->destroyed_ || !test(*c)) continue;
        c->listens_ |= std::uint64_t{1} << k;
        // Components already taking calls are inserted here, because update touches the lists only
        // when takesCalls_ changes.
        if (c->takesCalls_) kinds_[k].list.insert(*c, c->order_);
    }
    return static_cast<int>(k);
}

void CallLists::update(Component& c) {
    bool live = c.live_ && !c.destroyed_;
    bool waits = live && !c.started_;
    bool called = live && c.started_;
    // Acting only on a difference makes repeated calls harmless and prevents double entries.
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
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            if (!listens(c, static_cast<int>(k))) continue;
            if (called)
                kinds_[k].list.insert(c, c.order_);
            else
                kinds_[k].list.remove(c, c.order_);
        }
    }
}

std::vector<Component*> CallLists::takeStarts() {
    std::vector<Component*> due = starts_.takeAll();
    // The flag mirrors membership in starts_, which is now empty, so update can queue a component
    // again if it still has to wait.
    for (Component* c : due)
        c->waitsForStart_ = false;
    return due;
}

} // namespace hh
