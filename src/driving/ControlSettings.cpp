/*
 * Links the panel's sliders and labels with the engine's driving keys, its steering sensitivity
 * and the preference store. Each change is saved first, then the labels are redrawn from the store
 * or the engine rather than from the slider. Binding a key spans frames: ListenForKey notes the
 * waiting action, onFrame looks for a pressed key, and bindTo ends the wait, saves the keys and
 * reports the result.
 */
#include "driving/ControlSettings.hpp"

#include "driving/SavedControls.hpp"
#include "driving/TiltSteering.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

namespace hh {

namespace {
// Indexed by the value of DrivingAction, so the order here must match that enumeration.
constexpr std::array<std::string_view, DrivingKeys::kActionCount> kCaptions = {
    "Steer left", "Steer right", "Throttle", "Brake", "Hand brake",
    "Reverse",    "Horn",        "Camera",   "Pause"};

std::string number(const char* format, float v) {
    // Longer text is cut to 31 characters plus the terminator.
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), format, static_cast<double>(v));
    return text.data();
}
} // namespace

std::string_view ControlSettings::caption(DrivingAction action) {
    // A negative value turns into a huge index here, so the one comparison below catches both ends
    // of the range.
    const auto i = static_cast<std::size_t>(action);
    return i < kCaptions.size() ? kCaptions[i] : std::string_view("?");
}

void ControlSettings::describeFields(Fields& f) {
    f.operation<&ControlSettings::SaveTiltSensitivity>(*this)
        .operation<&ControlSettings::SaveSteerSensitivity>(*this)
        .operation<&ControlSettings::ListenForKey>(*this)
        .operation<&ControlSettings::ResetKeys>(*this);
    f.field<&ControlSettings::tiltSensitivity>(*this)
        .field<&ControlSettings::tiltValue>(*this)
        .field<&ControlSettings::steerSensitivity>(*this)
        .field<&ControlSettings::steerValue>(*this)
        .field<&ControlSettings::keyLabels>(*this)
        .field<&ControlSettings::prompt>(*this);
}

// Both sliders must be set by now; only the labels and the prompt may be missing.
void ControlSettings::onStart() {
    // What is saved is what the engine drives with: a change outside the game (the prefs
    // command) shows here as it will drive.
    tiltSensitivity->setValue(savedTiltFullLock(engine().prefs()));
    steerSensitivity->setValue(engine().axes().horizontalSensitivity);
    showSensitivities();
    showKeys();
}

void ControlSettings::SaveTiltSensitivity() {
    (void)saveTiltFullLock(engine().prefs(), tiltSensitivity->value());
    showSensitivities();
}

void ControlSettings::SaveSteerSensitivity() {
    // The engine takes the value the save returns, not the slider's raw one, so the label drawn
    // next shows what is driven with.
    engine().axes().horizontalSensitivity =
        saveSteerSensitivity(engine().prefs(), steerSensitivity->value());
    showSensitivities();
}

void ControlSettings::ListenForKey(int action) {
    if (action < 0 || action >= static_cast<int>(DrivingKeys::kActionCount)) {
        logLine("controls: no driving action " + std::to_string(action) + " to bind (0 to " +
                std::to_string(DrivingKeys::kActionCount - 1) + ")");
        return;
    }
    // Choosing another action while one is waiting simply replaces it.
    listening_ = static_cast<DrivingAction>(action);
    if (prompt) prompt->text = "Press a key for " + std::string(caption(*listening_));
}

void ControlSettings::ResetKeys() {
    // Ends any wait first; otherwise the next key pressed would alter the defaults just restored.
    listening_.reset();
    engine().drivingKeys() = DrivingKeys();
    saveDrivingKeys(engine().prefs(), engine().drivingKeys());
    if (prompt) prompt->text = "Default keys";
    showKeys();
}

void ControlSettings::onFrame() {
    if (!listening_) return;
    const Keyboard& keyboard = engine().keyboard();
    // If several keys go down in one frame, the lowest in Key's order wins. The return after
    // binding matters: bindTo empties listening_, which a second call would then read.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const auto key = static_cast<Key>(k);
        if (keyboard.pressed(key)) {
            bindTo(key);
            return;
        }
    }
}

void ControlSettings::onDisabled() {
    // With nothing waiting, the prompt keeps its last message, such as the result of a binding.
    if (!listening_) return;
    listening_.reset();
    if (prompt) prompt->text = "Choose an action, then press its key";
}

void ControlSettings::bindTo(Key key) {
    // Copied out before the reset empties the optional.
    const DrivingAction action = *listening_;
    listening_.reset();
    DrivingKeys& keys = engine().drivingKeys();
    const std::optional<DrivingAction> other = keys.bind(action, key);
    saveDrivingKeys(engine().prefs(), keys);
    if (prompt) {
        std::string said = std::string(caption(action)) + ": " + std::string(keyName(key));
        if (other) {
            // Read after the bind, so the prompt shows what the other action is left with, for
            // example "; Camera: none" when it holds no key any more.
            const std::vector<Key>& left = keys.keys(*other);
            said += "; " + std::string(caption(*other)) + ": " +
                    (left.empty() ? std::string("none") : keyListText(left));
        }
        prompt->text = said;
    }
    showKeys();
}

void ControlSettings::showKeys() {
    const DrivingKeys& keys = engine().drivingKeys();
    // Labels and actions may differ in number: five labels show the first five actions, and labels
    // beyond the last action are left untouched.
    const int shown = std::min(keyLabels.size(), static_cast<int>(DrivingKeys::kActionCount));
    for (int i = 0; i < shown; ++i) {
        const std::vector<Key>& bound = keys.keys(static_cast<DrivingAction>(i));
        keyLabels[i]->text = bound.empty() ? std::string("none") : keyListText(bound);
    }
}

void ControlSettings::showSensitivities() {
    // The formats round for display only: 24.6 shows as 25 degrees and 1.26 as "1.3x", while the
    // stored values keep their fractions.
    if (tiltValue) tiltValue->text = number("%.0f\u00b0", savedTiltFullLock(engine().prefs()));
    if (steerValue) steerValue->text = number("%.1fx", engine().axes().horizontalSensitivity);
}

} // namespace hh
