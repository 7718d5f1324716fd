#include "platform/scene/RoutineRunner.hpp"

#include "platform/scene/GuardedCall.hpp"
#include "platform/scene/Time.hpp"

#include <algorithm>

namespace hh {

void RoutineRunner::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    Waiting r{h, &owner};
    if (advance(r)) routines_.push_back(r);
}

bool RoutineRunner::advance(Waiting& r) {
    auto& promise = r.handle.promise();
    promise.wait = Routine::Wait::None;
    running_.push_back({r.handle, r.owner, false});
    r.handle.resume();
    bool stopped = running_.back().stop;
    running_.pop_back();
    if (promise.error) {
        callGuarded(*r.owner, "routine", [&] { std::rethrow_exception(promise.error); });
        stopped = true;
    }
    if (stopped || r.handle.done()) {
        r.handle.destroy();
        r.handle = {};
        return false;
    }
    r.wait = promise.wait;
    r.startFrame = time_.frame;
    // A bare co_await of nothing counts as a wait for the next frame.
    if (r.wait == Routine::Wait::None) r.wait = Routine::Wait::NextFrame;
    r.resumeAt = time_.gameTime + promise.seconds;
    return true;
}

void RoutineRunner::resume(bool endOfFrame) {
    // Routines started during this pass are appended and wait for their own moment.
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        Waiting r = routines_[i];
        if (!r.handle) continue;
        bool due;
        if (endOfFrame) {
            due = r.wait == Routine::Wait::EndOfFrame;
        } else {
            // Never in the frame in which the wait began.
            due = r.startFrame != time_.frame &&
                  (r.wait == Routine::Wait::NextFrame ||
                   (r.wait == Routine::Wait::Seconds && time_.gameTime >= r.resumeAt - 1e-9));
        }
        if (!due) continue;
        routines_[i].handle = {}; // it is running now; stop() must not touch the slot
        if (advance(r)) routines_[i] = r;
    }
    std::erase_if(routines_, [](const Waiting& r) { return !r.handle; });
}

void RoutineRunner::stop(const Component& owner) {
    for (auto& r : routines_) {
        if (r.handle && r.owner == &owner) {
            r.handle.destroy();
            r.handle = {};
        }
    }
    // A routine cannot be freed while it runs: it ends when its current step returns.
    for (auto& running : running_)
        if (running.owner == &owner) running.stop = true;
}

void RoutineRunner::clear() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
}

} // namespace hh
