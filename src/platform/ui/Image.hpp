#pragma once

#include "platform/core/Color.hpp"
#include "platform/scene/AssetPath.hpp"
#include "platform/ui/Graphic.hpp"

#include <string_view>

namespace hh {

/// A picture of the user interface (a texture file under assets/), tinted by a colour.
class Image : public Graphic {
public:
    static constexpr std::string_view kType = "Image";

    AssetPath sprite; ///< the picture shown; empty draws a plain rectangle

    void describeFields(Fields& f) override;
};

} // namespace hh
