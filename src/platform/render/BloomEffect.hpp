#pragma once

#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// The bloom image effect of the camera on the same object: bright parts of the picture
/// glow. On while the component is enabled; the renderer reads it when that camera draws.
class BloomEffect : public Component {
public:
    static constexpr std::string_view kType = "BloomEffect";

    float intensity = 0.5f; ///< strength of the glow, ≥ 0
    float threshold = 0.8f; ///< brightness (0..1) above which a pixel glows

    void describeFields(Fields& f) override;
};

} // namespace hh
