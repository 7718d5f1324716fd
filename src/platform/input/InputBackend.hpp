#pragma once

#include <cstdint>

namespace hh {

class Keyboard;

/// Fills the input state once a frame: a device backend, or a script in headless runs.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void poll(Keyboard& keyboard, std::uint64_t frame) = 0;
};

} // namespace hh
