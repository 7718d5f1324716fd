#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string_view>

namespace hh {

/// A lens flare that faces a camera; the camera switcher tells it which one.
class FlareLookAt : public Component {
public:
    static constexpr std::string_view kType = "FlareLookAt";

    Ref<SceneObject> cam; ///< the camera view the flare faces

    void describeFields(Fields& f) override;
};

} // namespace hh
