#pragma once

#include "platform/core/Color.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// A light's state: what kind, how bright, what colour. Switched off by disabling the
/// component; the renderer reads it each frame.
class Light : public Component {
public:
    static constexpr std::string_view kType = "Light";

    enum class Kind { Directional, Point, Spot };

    Kind kind = Kind::Point;
    float intensity = 1;          ///< brightness factor, ≥ 0, default 1
    Color color = Color::white(); ///< default white
    float range = 10;             ///< metres reached by point and spot lights
    float spotAngle = 30;         ///< degrees, full cone of a spot light

    void describeFields(Fields& f) override;
};

} // namespace hh
