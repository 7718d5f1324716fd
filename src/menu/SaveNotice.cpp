/*
 * Takes notices from the store frame by frame, holds the latest with a countdown, and draws it in
 * the overlay pass. An empty line means that nothing is showing, and both the countdown and the
 * drawing stop on it.
 */
#include "menu/SaveNotice.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/ui/Overlay.hpp"

#include <algorithm>

namespace hh {

namespace {

// The colour of a warning that the player should read: a warm yellow, fully opaque.
constexpr Color kNoticeColor{1.0f, 0.85f, 0.3f, 1.0f};

} // namespace

void SaveNotice::describeFields(Fields& f) {
    f.field<&SaveNotice::showSeconds>(*this, FieldRange{0.1f});
}

void SaveNotice::onFrame() {
    // A new notice replaces the one on screen and gets the full time, as the return keeps this
    // frame from being counted against it.
    if (std::optional<std::string> notice = engine().prefs().takeNotice()) {
        line_ = std::move(*notice);
        left_ = showSeconds;
        return;
    }
    if (line_.empty()) return;
    left_ -= engine().time().realFrameTime;
    if (left_ <= 0) line_.clear();
}

void SaveNotice::onOverlay() {
    if (line_.empty()) return;
    const Screen& screen = engine().screen();
    const float height = static_cast<float>(screen.height);
    Overlay::TextStyle style;
    style.alignment = Overlay::Alignment::UpperCenter;
    // A screen 720 pixels high gives size 24; the floor of 14 keeps the text readable on very low
    // ones.
    style.fontSize = std::max(14, screen.height / 30);
    style.color = kNoticeColor;
    Overlay::of(*this).label({0, height * 0.02f, static_cast<float>(screen.width), height * 0.06f},
                             line_, style);
}

} // namespace hh
