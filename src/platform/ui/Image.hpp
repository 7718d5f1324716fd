#pragma once

#include "platform/core/Color.hpp"
#include "platform/scene/AssetPath.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UiDrawList.hpp"

#include <cstdint>
#include <memory>
#include <vector>

#include <string_view>

namespace hh {

/// A picture of the user interface (a texture file under assets/), tinted by a colour.
class Image : public Graphic {
public:
    static constexpr std::string_view kType = "Image";

    AssetPath sprite; ///< the picture shown; empty draws a plain rectangle
    /// A picture made at run time (an RGBA bitmap); shown in place of `sprite` while set.
    std::shared_ptr<const UiBitmap> picture;

    void describeFields(Fields& f) override;
    /// Shows `rgba` (width × height × 4 bytes, the top row first) as this image's picture.
    void setPicture(int width, int height, std::vector<std::uint8_t> rgba);
};

} // namespace hh
