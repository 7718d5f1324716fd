#pragma once

#include "platform/render/MaterialProperties.hpp"
#include "platform/scene/Component.hpp"

#include <string>
#include <string_view>

namespace hh {

/// A shared material: an object of the scene (or of a template) that renderers and game
/// fields refer to. Changing it changes every renderer that shares it; a renderer's own
/// copy (MeshRenderer::material) is kept apart.
class Material : public Component, public MaterialProperties {
public:
    static constexpr std::string_view kType = "Material";

    std::string shader = "Standard"; ///< shader name (a file of assets/shaders/)

    void describeFields(Fields& f) override;
};

} // namespace hh
