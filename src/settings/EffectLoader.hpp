#pragma once

#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// On a camera: switches the camera's bloom effect on or off as stored, when it starts.
class EffectLoader : public Component {
public:
    static constexpr std::string_view kType = "EffectLoader";

    void onStart() override;
};

} // namespace hh
