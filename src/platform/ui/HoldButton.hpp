#pragma once

#include "platform/core/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/OperationBindings.hpp"
#include "platform/ui/PointerListener.hpp"

#include <set>
#include <string_view>

namespace hh {

/// A control held down by a finger, as a pedal is: the operations the scene binds in
/// `onDown` run when the first pointer presses it, those in `onHeld` every frame while one
/// holds it, and those in `onUp` when the last one lets go, wherever that pointer has slid
/// by then. Hiding or disabling it while held lets it go too, so nothing stays pressed.
/// Each binding runs guarded, as a button's. It is drawn as its object's `Image` tinted by
/// `pressedColor` while held.
class HoldButton : public Component, public PointerListener {
public:
    static constexpr std::string_view kType = "HoldButton";

    bool interactable = true;                ///< when false, presses are ignored
    OperationBindings onDown;                ///< run when it is pressed
    OperationBindings onHeld;                ///< run every frame while it is held
    OperationBindings onUp;                  ///< run when it is let go
    Color normalColor = Color::white();      ///< tint when not held
    Color pressedColor{0.7f, 0.7f, 0.7f, 1}; ///< tint while held

    void describeFields(Fields& f) override;
    void onFrame() override;
    void onDisabled() override;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

    /// Whether a pointer holds it now.
    bool held() const { return !pointers_.empty(); }

private:
    std::set<int> pointers_; ///< the fingers holding it
};

} // namespace hh
