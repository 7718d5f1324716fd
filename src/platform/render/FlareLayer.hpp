#pragma once

#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Marks a camera whose view draws lens flares (a marker, no state).
class FlareLayer : public Component {
public:
    static constexpr std::string_view kType = "FlareLayer";
};

} // namespace hh
