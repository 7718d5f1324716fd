/*
 * Writes the truck's speed to a label every frame. The unit is read once at the start, while the
 * truck and its body are looked up on later frames until found, then kept.
 */
#include "level/Speedometer.hpp"

#include "level/Tags.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/ProgressKeys.hpp"

#include <cmath>

namespace hh {

void Speedometer::describeFields(Fields& f) {
    f.field<&Speedometer::speedText>(*this)
        .field<&Speedometer::target>(*this)
        .field<&Speedometer::kmh>(*this);
}

void Speedometer::onStart() {
    kmh = isYes(engine().prefs(), keys::kHhSpeedKmh);
    if (speedText) speedText->text = reading(0, kmh);
}

std::string Speedometer::reading(float metresPerSecond, bool kmh) {
    const float perUnit = kmh ? kKmhPerMetrePerSecond : kMphPerMetrePerSecond;
    // The sign is dropped and a speed that is not finite reads as 0, since rounding it to a whole
    // number has no defined result. For example, 10 m/s gives 36 km/h, or 22.37 rounded to 22 mph.
    const float shown = std::isfinite(metresPerSecond) ? std::abs(metresPerSecond) * perUnit : 0;
    return std::to_string(std::lround(shown)) + (kmh ? " km/h" : " mph");
}

void Speedometer::onFrame() {
    // The truck is spawned during the first frame.
    if (!target) target = scene().findWithTag(kPlayerTag);
    if (!target || !speedText) return;
    if (!body_) body_ = target->component<RigidBody>();
    if (!body_) return;
    speedText->text = reading(body_->velocity().length(), kmh);
}

} // namespace hh
