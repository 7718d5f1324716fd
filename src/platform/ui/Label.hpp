#pragma once

#include "platform/core/Color.hpp"
#include "platform/ui/Graphic.hpp"

#include <string>
#include <string_view>

namespace hh {

/// A text label of the user interface: what it shows and how.
class Label : public Graphic {
public:
    static constexpr std::string_view kType = "Label";

    std::string text;
    int fontSize = 24; ///< pixels

    void describeFields(Fields& f) override;
};

} // namespace hh
