#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace hh {

/// A component's timed routine: a C++20 coroutine that waits game seconds, the next frame
/// or the end of the frame between its steps. Start one with `Component::startRoutine`; its
/// first step runs at once, inside that call.
class Routine {
public:
    enum class Wait { None, Seconds, NextFrame, EndOfFrame };

    struct promise_type {
        Wait wait = Wait::None;
        float seconds = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    /// Gives up ownership of the coroutine (to the engine's scheduler).
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
template <Routine::Wait W> struct WaitRequest {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = W;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
} // namespace detail

/// `co_await waitSeconds(3)`: resumes once 3 s of game time have passed (never while the
/// time scale is 0), and never in the frame in which the wait began.
inline detail::WaitRequest<Routine::Wait::Seconds> waitSeconds(float seconds) {
    return {seconds};
}
/// `co_await nextFrame()`: resumes in the next frame, after the frame calls.
inline detail::WaitRequest<Routine::Wait::NextFrame> nextFrame() {
    return {};
}
/// `co_await endOfFrame()`: resumes at the end of the current frame, after drawing.
inline detail::WaitRequest<Routine::Wait::EndOfFrame> endOfFrame() {
    return {};
}

} // namespace hh
