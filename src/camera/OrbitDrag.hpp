#pragma once

#include "camera/OrbitCamera.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/PointerListener.hpp"

#include <string_view>

namespace hh {

/// The orbit view's drag surface (an element under the level's controls, the whole screen
/// wide): a drag across it turns the view round the truck, and a finger on it holds the
/// view's own circling still.
class OrbitDrag : public Component, public PointerListener {
public:
    static constexpr std::string_view kType = "OrbitDrag";

    Ref<OrbitCamera> orbit; ///< the view it turns
    float sweep = 270;      ///< degrees a drag across the whole screen's width turns it

    void describeFields(Fields& f) override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
};

} // namespace hh
