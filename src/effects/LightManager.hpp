#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string_view>

namespace hh {

class LightShaft;

/// Hands a camera to a list of light shafts.
class LightManager : public Component {
public:
    static constexpr std::string_view kType = "LightManager";
    static constexpr std::string_view kMainCameraName = "Main Camera";

    Ref<SceneObject> target;         ///< the object named "Main Camera", found at the start
    List<Ref<LightShaft>> lighShaft; ///< the shafts `SetTarget` points

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Every shaft of `lighShaft` measures its fade from `val` from now on.
    void SetTarget(Ref<SceneObject> val);
};

} // namespace hh
