#pragma once

#include "platform/core/Color.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/TextAnchor.hpp"

#include <string>
#include <string_view>

namespace hh {

/// A text label of the user interface: what it shows and how. The text is laid out in the
/// label's rectangle: aligned by `alignment`, wrapped at word breaks to the rectangle's width
/// when `wrap`, and cut off at the rectangle's edges.
class Label : public Graphic {
public:
    static constexpr std::string_view kType = "Label";
    enum class FontStyle { Normal, Bold };

    std::string text;
    int fontSize = 24;                               ///< layout units (the font's em)
    TextAnchor alignment = TextAnchor::MiddleCenter; ///< where the text sits in the rectangle
    FontStyle fontStyle = FontStyle::Normal;
    bool wrap = true; ///< breaks lines that would pass the rectangle's width

    void describeFields(Fields& f) override;
};

} // namespace hh
