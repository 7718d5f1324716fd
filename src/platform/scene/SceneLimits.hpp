#pragma once

#include "platform/core/FileKind.hpp"

#include <cstddef>

namespace hh {

/// Largest scene, template or build-list description read: 16 MiB.
inline constexpr std::size_t kMaxDescriptionBytes = fileLimit(FileKind::Description).maxBytes;
/// Deepest nesting of objects and lists a description may have; deeper ones are refused
/// before anything is built.
inline constexpr std::size_t kMaxDescriptionDepth = 64;
/// Most elements a list field may have.
inline constexpr std::size_t kMaxListLength = 4096;

} // namespace hh
