#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/render/RenderListener.hpp"
#include "platform/render/RendererMaterial.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string_view>

namespace hh {

/// A light shaft volume whose tint transparency follows the camera's distance.
class ShaftVolume : public Component, public RenderListener {
public:
    static constexpr std::string_view kType = "ShaftVolume";

    Ref<SceneObject> target;  ///< where the distance is measured from (the main camera)
    RendererMaterial mat;     ///< the renderer's own material, taken at the start
    Color mainColor;          ///< "_TintColor" as the material had it at the start
    float multiplier = 100;   ///< metres that give full opacity (transparency = d / it)
    float MaxDistance = 1000; ///< held for the scene
    float distance = 0;       ///< metres to `target`, every frame
    Vector3 eulerAngleOffset; ///< held for the scene

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void onVisible() override { canCompute = true; }
    void onInvisible() override { canCompute = false; }

private:
    bool canCompute = false;
};

} // namespace hh
