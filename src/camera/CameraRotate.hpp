#pragma once

#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Spins its object about its own vertical axis (a camera's pivot: the camera circles).
class CameraRotate : public Component {
public:
    static constexpr std::string_view kType = "CameraRotate";

    float speed = 0; ///< degrees per second

    void describeFields(Fields& f) override;
    void onFrame() override;
};

} // namespace hh
