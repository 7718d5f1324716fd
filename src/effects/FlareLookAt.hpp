#pragma once

#include "platform/core/Ref.hpp"
#include "platform/render/RenderListener.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string_view>

namespace hh {

/// A lens flare that faces a camera while its mesh is visible; the camera switcher tells it
/// which camera.
class FlareLookAt : public Component, public RenderListener {
public:
    static constexpr std::string_view kType = "FlareLookAt";

    Ref<SceneObject> cam; ///< the camera view the flare faces; the main camera at the start

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void onVisible() override { canCompute = true; }
    void onInvisible() override { canCompute = false; }

private:
    bool canCompute = false;
};

} // namespace hh
