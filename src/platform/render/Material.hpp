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
    /// Drawing order: opaque geometry at 2000 first; above 2500 transparent (blended, no
    /// depth writes, far to near), as the flare and shaft materials are.
    int renderQueue = 2000;
    static constexpr int kTransparentQueue = 2500;
    /// "_TintColor" of the shaders that tint (flares, shafts), as the scene sets it.
    Color tintColor{0.5f, 0.5f, 0.5f, 0.5f};

    void describeFields(Fields& f) override;
    /// Gives the material the properties its shader reads that are not set yet (the water's
    /// "_ReflectionTex", the flare's "_TintColor"), so that they exist from the start.
    void onCreate() override;
};

} // namespace hh
