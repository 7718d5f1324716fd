#pragma once

#include "platform/scene/CallList.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/HookSet.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <typeindex>
#include <vector>

namespace hh {

/// Who takes which call in a scene: for each frame hook the started, live components whose
/// class takes it, for each listener interface of a subsystem the started, live components
/// that implement it, and the live components still waiting for their start call; all in
/// creation order. The scene updates it whenever a component's state changes, so a frame
/// visits only the components a call is for.
class CallLists {
public:
    /// Whether a component implements one listener interface.
    using ListenerTest = bool (*)(const Component&);

    /// Gives a component joining the scene its creation number (its place in every list) and
    /// finds out once which of the listener interfaces known so far it implements.
    void join(Component& c);
    /// Puts `c` into, or takes it out of, the lists its state now calls for.
    void update(Component& c);

    /// The number of the listener interface `type`. Met for the first time, it is tested on
    /// every component of `all` (the scene's, in creation order), and on each that joins later.
    int listenerKind(std::type_index type, ListenerTest test, const std::vector<Component*>& all);
    /// Whether `c` implements listener interface `kind`.
    static bool listens(const Component& c, int kind) { return (c.listens_ >> kind & 1u) != 0; }
    /// Calls `f(Component&)` on every started, live component implementing listener
    /// interface `kind`; as safe as `walk`.
    template <class F> void walkListeners(int kind, F&& f) {
        kinds_[static_cast<std::size_t>(kind)].list.walk(f);
    }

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
    struct ListenerKind {
        std::type_index type;
        ListenerTest test;
        CallList list;
    };
    /// One bit of `Component::listens_` each; there are only a few interfaces.
    static constexpr std::size_t kMaxListenerKinds = 64;

    std::vector<Component*> takeStarts();

    std::array<CallList, kHookCount> lists_;
    std::deque<ListenerKind> kinds_; ///< a deque: a walk's list stays put when one is added
    CallList starts_;
    std::uint64_t next_ = 0;
};

} // namespace hh
