#pragma once

#include "platform/core/Color.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// A scene's ambient light: the flat light every surface gets from all around, whatever
/// the sun does (dim and blue for a night scene). On while the component is enabled; one
/// per scene, wherever it sits; without one the renderer uses a daylight sky.
class SceneAmbient : public Component {
public:
    static constexpr std::string_view kType = "SceneAmbient";

    Color color{0.35f, 0.37f, 0.42f, 1}; ///< the light's colour
    float intensity = 1;                 ///< brightness factor, ≥ 0, default 1

    void describeFields(Fields& f) override;
};

} // namespace hh
