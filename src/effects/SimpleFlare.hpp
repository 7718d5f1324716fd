#pragma once

#include "effects/Axis.hpp"
#include "effects/FlareType.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderListener.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string_view>

namespace hh {

/// A lens flare mesh that turns toward the camera, stretches with the camera's distance and
/// hides while something blocks the line of sight to the camera (checked on a timer).
class SimpleFlare : public Component, public RenderListener {
public:
    static constexpr std::string_view kType = "SimpleFlare";

    FlareType flareType = FlareType::Negative; ///< added growth, or growth in proportion
    Axis axis = Axis::X;                       ///< the local scale axes that grow
    float multiplier = 3;                      ///< growth factor
    float distance = 1000;                     ///< metres: camera distance up to which it scales
    float updateInterval = 0.3f;               ///< game seconds between line-of-sight checks
    bool Raycast = true;                       ///< whether the line of sight is checked
    Ref<SceneObject> cam;                      ///< the camera followed; default the main one
    Ref<SceneObject> target;                   ///< what turns and scales; default this object
    bool parallel = false; ///< look at the camera's position instead of copying its rotation

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void onVisible() override { canCompute = true; }
    void onInvisible() override { canCompute = false; }

private:
    Routine lineOfSight();

    bool canCompute = false;
    bool canFade = false;
    float Dist = 0;
    Vector3 temp;
    bool positive = false;
    Ref<MeshRenderer> renderM;
};

} // namespace hh
