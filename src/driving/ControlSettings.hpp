#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/input/DrivingKeys.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace hh {

/// The settings menu's controls: the tilt sensitivity (degrees of tilt for full lock), the
/// steering sensitivity of the keys, arrows and wheel (a factor), and the driving keys. A key
/// is bound by choosing its action (`ListenForKey`) and pressing the key; the next key
/// pressed binds it (an action that had that key takes the one given up). Everything is
/// saved at once and used from the next frame on.
class ControlSettings : public Component {
public:
    static constexpr std::string_view kType = "ControlSettings";

    Ref<Slider> tiltSensitivity;  ///< degrees for full lock, 5..90
    Ref<Label> tiltValue;         ///< shows the degrees ("25°"), optional
    Ref<Slider> steerSensitivity; ///< a factor, 0.5..2
    Ref<Label> steerValue;        ///< shows the factor ("1.0x"), optional
    List<Ref<Label>> keyLabels;   ///< each action's keys, in the actions' order, optional
    Ref<Label> prompt;            ///< what a binding asks for or did, optional

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;
    /// Closing the panel gives up waiting for a key.
    void onDisabled() override;

    /// Saves the tilt slider's value as the tilt sensitivity.
    void SaveTiltSensitivity();
    /// Saves the steering slider's value as the steering sensitivity.
    void SaveSteerSensitivity();
    /// Waits for the next key pressed and binds it to the action (its index in
    /// `DrivingAction`); an index that is no action is logged and ignored.
    void ListenForKey(int action);
    /// Every action back to its default keys.
    void ResetKeys();

    /// The action waiting for its key, if any.
    std::optional<DrivingAction> listening() const { return listening_; }
    /// An action's caption in the menu ("Steer left").
    static std::string_view caption(DrivingAction action);

private:
    void bindTo(Key key);
    void showKeys();
    void showSensitivities();

    std::optional<DrivingAction> listening_;
};

} // namespace hh
