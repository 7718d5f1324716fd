#pragma once

#include <cstddef>

namespace hh {

/// Largest scene, template or build-list description read: 16 MiB.
inline constexpr std::size_t kMaxDescriptionBytes = std::size_t{16} << 20;
/// Deepest nesting of objects and lists a description may have; deeper ones are refused
/// before anything is built.
inline constexpr std::size_t kMaxDescriptionDepth = 64;
/// Most elements a list field may have.
inline constexpr std::size_t kMaxListLength = 4096;
/// Largest asset file a component reads unless it names its own limit: 64 MiB.
inline constexpr std::size_t kMaxAssetBytes = std::size_t{64} << 20;

} // namespace hh
