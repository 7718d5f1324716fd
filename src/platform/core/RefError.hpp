#pragma once

#include <stdexcept>
#include <string>

namespace hh {

/// Thrown by `Ref` and `List` on a bad access; the engine catches it around the component call.
class RefError : public std::runtime_error {
public:
    explicit RefError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace hh
