#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string>
#include <string_view>

namespace hh {

class Material;

/// Sits on every truck template: paints the truck's body with its stored paint before the
/// first frame, on the garage stand and in levels alike.
class ColorLoader : public Component {
public:
    static constexpr std::string_view kType = "ColorLoader";
    /// Paint numbers 0 to 7 are recognised; any other stored value leaves the paint as is.
    static constexpr int kPaintCount = 8;

    List<Color> Colors; ///< this truck's palette, by paint number
    Ref<Material> mat;  ///< the body's material (shared by every renderer that uses it)
    std::string CarID;  ///< this truck's number as decimal text, its index in the garage

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Whether `paint` is a paint number trucks recognise.
    static bool isPaint(int paint) { return paint >= 0 && paint < kPaintCount; }
};

} // namespace hh
