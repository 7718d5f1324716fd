#pragma once

#include "platform/core/Ref.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderListener.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string_view>

namespace hh {

class LightManager;

/// A light shaft mesh whose tint fades in while the camera is beyond a start distance and
/// out while it is within it.
class LightShaft : public Component, public RenderListener {
public:
    static constexpr std::string_view kType = "LightShaft";

    Ref<SceneObject> target;   ///< the camera the fade measures from (the main one)
    Ref<LightManager> manager; ///< held for the scene
    float startDistance = 100; ///< metres: at and within it the shaft fades out
    float fadeSpeed = 30;      ///< change of the tint's transparency per game second

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void onVisible() override { canCompute = true; }
    void onInvisible() override { canCompute = false; }

private:
    Routine begin();

    float distance = 0;
    Ref<MeshRenderer> mr;
    bool canCompute = false;
};

} // namespace hh
