#include "driving/SteeringWheel.hpp"

#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/PointerEvents.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hh {

namespace {

/// Closer to the centre than this, the pointer's angle is too unsteady to turn the wheel.
/// In layout units, so it keeps its share of a wheel drawn smaller or larger.
constexpr float kDeadZone = 20;

} // namespace

void SteeringWheel::describeFields(Fields& f) {
    f.field<&SteeringWheel::UI_Element>(*this)
        .field<&SteeringWheel::maximumSteeringAngle>(*this, FieldRange{0})
        .field<&SteeringWheel::wheelReleasedSpeed>(*this, FieldRange{0});
}

void SteeringWheel::onStart() {
    if (!UI_Element) {
        logLine("SteeringWheel on '" + object().name() +
                "': no UI_Element, the wheel cannot be held");
        return;
    }
    rectT = UI_Element->object().component<UiRect>();
    if (!rectT) {
        logLine("SteeringWheel on '" + object().name() +
                "': its UI_Element has no UiRect, the "
                "wheel cannot be held");
        return;
    }
    InitEventsSystem();
    UpdateRect();
}

void SteeringWheel::InitEventsSystem() {
    SceneObject& element = UI_Element->object();
    Ref<PointerEvents> events = element.component<PointerEvents>();
    if (!events) events = Ref<PointerEvents>(&element.addComponent<PointerEvents>());
    // The handlers hold the wheel weakly: a wheel destroyed before its graphic is not called.
    Ref<SteeringWheel> self(this);
    events->add(PointerEvents::Kind::Down, [self](const PointerEvent& e) {
        if (self) self->PressEvent(e);
    });
    events->add(PointerEvents::Kind::Drag, [self](const PointerEvent& e) {
        if (self) self->DragEvent(e);
    });
    events->add(PointerEvents::Kind::Up, [self](const PointerEvent& e) {
        if (self) self->ReleaseEvent(e);
    });
}

void SteeringWheel::UpdateRect() {
    const auto corners = rectT->worldCorners();
    const Vector2 bottomLeft = corners[0], topRight = corners[2];
    const float left = bottomLeft.x, top = topRight.y;
    const float width = topRight.x - bottomLeft.x, height = topRight.y - bottomLeft.y;
    centerPoint = {left + width * 0.5f, top - height * 0.5f};
    measuredOn_ = {engine().screen().width, engine().screen().height};
}

float SteeringWheel::clockwiseTurn(Vector2 from, Vector2 to) {
    // Screen y points up, so a clockwise turn has a negative cross product.
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = from.x * to.x + from.y * to.y;
    if (cross == 0 && dot == 0) return 0; // one of them on the centre: no direction
    return -std::atan2(cross, dot) * 57.29578f;
}

void SteeringWheel::PressEvent(const PointerEvent& eventData) {
    // A second finger on a held wheel would mix two fingers' angles into one turn.
    if (wheelBeingHeld && eventData.pointerId != holdingPointer_) return;
    // A phone turned or a window resized since the centre was measured moves the wheel: a
    // grab then measures it again, so it turns about where it is drawn.
    if (rectT && measuredOn_ != std::pair{engine().screen().width, engine().screen().height})
        UpdateRect();
    holdingPointer_ = eventData.pointerId;
    wheelBeingHeld = true;
    wheelPrevDirection = eventData.position - centerPoint;
}

void SteeringWheel::DragEvent(const PointerEvent& eventData) {
    if (wheelBeingHeld && eventData.pointerId != holdingPointer_) return;
    const Vector2 next = eventData.position - centerPoint;
    // The turn between two samples, whatever part of the wheel the finger crossed, added up
    // and held within the lock.
    if (next.length() > kDeadZone * UiRect::uiScale(scene()))
        setAngle(wheelAngle + clockwiseTurn(wheelPrevDirection, next));
    // Near the centre the reference still follows the finger, so the turn resumes smoothly
    // once it leaves; a finger exactly on the centre has no direction and keeps the last.
    if (next.x != 0 || next.y != 0) wheelPrevDirection = next;
}

void SteeringWheel::ReleaseEvent(const PointerEvent& eventData) {
    if (wheelBeingHeld && eventData.pointerId != holdingPointer_) return;
    DragEvent(eventData);
    wheelBeingHeld = false;
}

void SteeringWheel::onFrame() {
    const bool turned = std::abs(wheelAngle) >= 8 * std::numeric_limits<float>::denorm_min();
    if (!wheelBeingHeld && turned) {
        const float step = wheelReleasedSpeed * engine().time().frameTime();
        if (std::abs(step) > std::abs(wheelAngle))
            wheelAngle = 0;
        else
            wheelAngle += wheelAngle > 0 ? -step : step;
    }
    if (rectT) rectT->setLocalEulerAngles({0, 0, -wheelAngle});
}

float SteeringWheel::GetClampedValue() const {
    return maximumSteeringAngle > 0 ? wheelAngle / maximumSteeringAngle : 0.0f;
}

void SteeringWheel::setAngle(float degrees) {
    const float limit = std::max(maximumSteeringAngle, 0.0f);
    wheelAngle = std::clamp(degrees, -limit, limit);
}

} // namespace hh
