#pragma once

#include "platform/core/Ref.hpp"
#include "platform/render/RendererMaterial.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string_view>

namespace hh {

/// Scrolls a water material's main, height and foam textures with game time and hands it
/// the direction of the scene's sun.
class UVScroller_water : public Component {
public:
    static constexpr std::string_view kType = "UVScroller_water";

    RendererMaterial mat;      ///< the renderer's own material, taken at the start
    float scrollSpeed = 0.02f; ///< texture units per game second
    Ref<SceneObject> lightDir; ///< the sun: the first directional light, found at the start

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;
};

} // namespace hh
