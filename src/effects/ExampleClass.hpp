#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// An editing aid: marks the world point under screen pixel (100, 100), at the near clip
/// of the camera on the same object, with a small sphere.
class ExampleClass : public Component {
public:
    static constexpr std::string_view kType = "ExampleClass";
    static constexpr float kMarkerRadius = 0.1f;
    static constexpr Color kMarkerColor{1, 0.921569f, 0.015686f, 1};

    /// Where the marker sphere goes (editing aids are drawn by tools, not by the game).
    Vector3 markerPoint() const;
};

} // namespace hh
