#pragma once

#include "platform/core/Color.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// The colour grading of the camera on the same object: the finished picture tinted, its
/// saturation and contrast changed. On while the component is enabled; the defaults change
/// nothing. Each pixel, in this order: tint multiplies; saturation blends from its grey
/// (luminance) to itself; contrast stretches about mid-grey 0.5.
class ColorGrading : public Component {
public:
    static constexpr std::string_view kType = "ColorGrading";

    Color tint = Color::white(); ///< multiplies each channel (alpha unused)
    float saturation = 1;        ///< 0 grey, 1 unchanged, above 1 more vivid
    float contrast = 1;          ///< 0 flat mid-grey, 1 unchanged, above 1 harder

    void describeFields(Fields& f) override;
};

} // namespace hh
