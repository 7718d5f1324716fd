/*
 * Rebuilds the garage card after each frame from the garage's current truck number and the saved
 * speed level, so browsing and buying reach it without a call from either. A label is written only
 * when its text would change.
 */
#include "menu/TruckCard.hpp"

#include "menu/VehicleSelect.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/ui/Label.hpp"
#include "progress/ProgressKeys.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {
constexpr float kKmhPerMph = 1.609344f;
constexpr int kMaxSpeedLevel = 10;
} // namespace

void TruckCard::describeFields(Fields& f) {
    f.field<&TruckCard::garage>(*this)
        .field<&TruckCard::names>(*this)
        .field<&TruckCard::topSpeed>(*this)
        .field<&TruckCard::speedStep>(*this)
        .field<&TruckCard::nameText>(*this)
        .field<&TruckCard::speedText>(*this);
}

void TruckCard::onEnabled() {
    show();
}

void TruckCard::onAfterFrame() {
    show();
}

std::string TruckCard::topSpeedText(float mph, bool kmh) {
    // Rounded after the conversion, so the km/h figure does not carry a rounding of the mph: 56.4
    // mph gives 91 km/h, where 56 would give 90.
    const long shown = std::lround(kmh ? mph * kKmhPerMph : mph);
    return "Top speed " + std::to_string(shown) + (kmh ? " km/h" : " mph");
}

void TruckCard::show() {
    if (!garage) return;
    const int id = garage->ID;
    // The lists may differ in length, so each is checked by itself: a truck without a name or top
    // speed leaves that label alone, and one without a step shows its base speed.
    const auto at = [id](const auto& list) {
        return id >= 0 && static_cast<std::size_t>(id) < static_cast<std::size_t>(list.size());
    };
    if (nameText && at(names) && nameText->text != names[id]) nameText->text = names[id];
    if (!speedText || !at(topSpeed)) return;
    const PreferenceStore& prefs = engine().prefs();
    // A saved level outside 0 to 10 counts as the nearest end.
    const int level = std::clamp(prefs.readInt(familyKey(keys::kSpeed, id)), 0, kMaxSpeedLevel);
    const float step = at(speedStep) ? speedStep[id] : 0.0f;
    std::string text = topSpeedText(topSpeed[id] + step * level, isYes(prefs, keys::kHhSpeedKmh));
    if (speedText->text != text) speedText->text = std::move(text);
}

} // namespace hh
