#pragma once

#include "platform/core/Result.hpp"

#include "platform/render/gltf/TinyGltf.hpp"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace hh::gltf {

/// Where an accessor's elements lie in its buffer, checked to fit.
struct Elements {
    const unsigned char* data = nullptr; ///< the first element; null when there are none
    std::size_t stride = 0, count = 0;
    int componentType = 0;
    bool normalized = false;
};

/// The elements of accessor `index`, which must be of `type` with `components` components of
/// one of `componentTypes`, dense, and lie inside its buffer view and buffer. `what` names
/// it in the message ("position accessor 3 ...").
[[nodiscard]] Result<Elements> elements(const tinygltf::Model& model, int index, int type,
                                        int components, std::initializer_list<int> componentTypes,
                                        const char* what);

/// Component `c` of element `i` as a float: unsigned bytes and shorts as 0..1, else a float.
float readComponent(const Elements& e, std::size_t i, int c);

/// Element `i` of an index accessor (unsigned byte, short or int).
std::uint32_t readIndex(const Elements& e, std::size_t i);

} // namespace hh::gltf
