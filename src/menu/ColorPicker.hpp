#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/List.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// The garage's paint buttons: stores the paint of the truck on display and shows it.
class ColorPicker : public Component {
public:
    static constexpr std::string_view kType = "ColorPicker";

    List<Color> Colors; ///< the paint palette, by paint number

    void describeFields(Fields& f) override;

    /// Stores paint `id` for the chosen truck ("TruckColor" of "TruckID") and paints the truck
    /// on the stand with it. A number that is not in the palette, or that trucks would not
    /// recognise, is refused with a log line and stores nothing.
    void SetColor(int id);
};

} // namespace hh
