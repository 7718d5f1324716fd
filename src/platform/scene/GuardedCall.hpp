#pragma once

#include <exception>
#include <string_view>

namespace hh {

class Component;

/// Writes the one log line of a failed component call: type, object and message.
void logCallFailure(const Component& component, std::string_view call, std::string_view what);

/// Runs `f` for a call on `component`, turning any exception into one log line that names
/// the component type, its object and the call. Nothing escapes into the caller.
template <class F> void callGuarded(const Component& component, std::string_view call, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logCallFailure(component, call, e.what());
    } catch (...) {
        logCallFailure(component, call, "unknown error");
    }
}

} // namespace hh
