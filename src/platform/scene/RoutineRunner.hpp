#pragma once

#include "platform/scene/Routine.hpp"

#include <cstdint>
#include <vector>

namespace hh {

class Component;
struct Time;

/// The routines of the running scene: starts them, resumes them when their wait is over
/// and ends them with their component. A routine that throws is logged and never resumes.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner() { clear(); }

    /// Runs the routine's first step now and keeps it if it waits.
    void start(Component& owner, Routine routine);
    /// Ends every routine `owner` started; one in the middle of a step ends when it returns.
    void stop(const Component& owner);
    /// Resumes the routines whose wait is over: game seconds and next-frame waits, or (at
    /// `endOfFrame`) the end-of-frame waits.
    void resume(bool endOfFrame);
    /// Ends every routine (the scene they belong to is gone).
    void clear();

private:
    struct Waiting {
        Routine::Handle handle;
        Component* owner;
        double resumeAt = 0;
        std::uint64_t startFrame = 0;
        Routine::Wait wait = Routine::Wait::None;
    };
    struct Running {
        Routine::Handle handle;
        const Component* owner;
        bool stop;
    };
    /// Runs a routine's next step; false once it has ended.
    bool advance(Waiting& r);

    const Time& time_;
    std::vector<Waiting> routines_;
    std::vector<Running> running_; ///< routines in the middle of a step, innermost last
};

} // namespace hh
