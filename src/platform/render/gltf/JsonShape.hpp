#pragma once

#include <cstddef>
#include <string_view>

namespace hh::gltf {

/// How deep a JSON text nests and how many values it holds, found in one pass over its
/// bytes without building anything: so a description can be refused before a parser that
/// recurses per level, or allocates per value, is handed it.
struct JsonShape {
    std::size_t depth = 0;   ///< the deepest nesting of arrays and objects (0: none)
    std::size_t values = 0;  ///< objects, arrays, strings, numbers and literals
    std::size_t objects = 0; ///< objects alone: each may become a large structure
};

/// Measures `text`. Text that is not JSON is measured as far as it goes; the parser then
/// refuses it.
JsonShape measureJson(std::string_view text);

} // namespace hh::gltf
