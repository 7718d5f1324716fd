#pragma once

#include "platform/core/Color.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// A scene's distance fog: far things fade into the fog colour. On while the component is
/// enabled; one per scene, wherever it sits. The renderer reads it every frame.
class SceneFog : public Component {
public:
    static constexpr std::string_view kType = "SceneFog";

    enum class Mode { Linear, Exponential };

    Mode mode = Mode::Exponential;
    Color color{0.5f, 0.5f, 0.5f, 1}; ///< what far things fade into
    float density = 0.01f;            ///< per metre, for the exponential fog, ≥ 0
    float startDistance = 0;          ///< metres, where the linear fog begins
    float endDistance = 300;          ///< metres, where the linear fog is full

    void describeFields(Fields& f) override;
};

} // namespace hh
