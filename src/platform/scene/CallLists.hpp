#pragma once

#include "platform/scene/CallList.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/HookSet.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hh {

/// Who takes which call in a scene: for each frame hook the started, live components whose
/// class takes it, and the live components still waiting for their start call; all in
/// creation order. The scene updates it whenever a component's state changes, so a frame
/// visits only the components a call is for.
class CallLists {
public:
    /// Gives a component joining the scene its creation number (its place in every list).
    void join(Component& c) { c.order_ = next_++; }
    /// Puts `c` into, or takes it out of, the lists its state now calls for.
    void update(Component& c);

    /// Calls `f(Component&)` on every started, live component whose class takes `hook`.
    /// Safe when the calls enable, disable, add or destroy components (see `CallList`).
    template <class F> void walk(Hook hook, F&& f) {
        lists_[static_cast<std::size_t>(hook)].walk(f);
    }
    /// Marks every live component that has not started as started and hands it to
    /// `start(Component&)`, in creation order; also those that become due during the calls.
    template <class F> void startDue(F&& start) {
        while (!starts_.empty()) {
            for (Component* c : takeStarts()) {
                if (!c->live_ || c->started_ || c->destroyed_) continue;
                c->started_ = true;
                update(*c);
                start(*c);
            }
        }
    }

    /// How many components take `hook` now.
    std::size_t count(Hook hook) const { return lists_[static_cast<std::size_t>(hook)].size(); }
    /// How many live components wait for their start call.
    std::size_t waitingForStart() const { return starts_.size(); }

private:
    std::vector<Component*> takeStarts();

    std::array<CallList, kHookCount> lists_;
    CallList starts_;
    std::uint64_t next_ = 0;
};

} // namespace hh
