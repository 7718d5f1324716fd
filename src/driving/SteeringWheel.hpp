#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "platform/ui/UiRect.hpp"

#include <string_view>
#include <utility>

namespace hh {

/// The on-screen steering wheel: the player grabs its graphic and turns it around its
/// centre; it keeps a wheel angle in degrees within ±`maximumSteeringAngle`, turns the
/// graphic to match, and springs back to straight ahead when let go.
class SteeringWheel : public Component {
public:
    static constexpr std::string_view kType = "SteeringWheel";

    Ref<Image> UI_Element; ///< the wheel's graphic: hears the pointer and is turned; required

private:
    Ref<UiRect> rectT;   ///< the graphic's layout rectangle, taken before the first frame
    Vector2 centerPoint; ///< screen pixels, the wheel's centre, measured before the first frame

public:
    float maximumSteeringAngle = 200; ///< degrees, the largest angle either way
    float wheelReleasedSpeed = 200;   ///< degrees per second back to 0 once let go

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    /// The steering the wheel gives: angle ÷ maximum, -1 (left) to +1 (right); 0 for a wheel
    /// whose maximum is 0, which cannot turn.
    float GetClampedValue() const;
    /// The wheel angle, degrees; positive is clockwise (right).
    float GetAngle() const { return wheelAngle; }
    /// Turns the wheel to `degrees`, kept within ±`maximumSteeringAngle`, as the pointer does.
    void setAngle(float degrees);
    /// Whether a pointer holds the wheel.
    bool held() const { return wheelBeingHeld; }
    /// The centre the pointer turns it about, screen pixels.
    Vector2 centre() const { return centerPoint; }

    /// The pointer's handlers: grabbed, turned, let go (the last position still turns it).
    /// While one finger holds the wheel, the others' events are ignored.
    void PressEvent(const PointerEvent& eventData);
    void DragEvent(const PointerEvent& eventData);
    void ReleaseEvent(const PointerEvent& eventData);

private:
    void InitEventsSystem();
    void UpdateRect();
    /// Degrees the pointer turned clockwise about the centre from `from` to `to` (both
    /// relative to the centre), -180 to 180: the shorter way round, whichever side.
    static float clockwiseTurn(Vector2 from, Vector2 to);

    std::pair<int, int> measuredOn_; ///< the screen's size when the centre was measured
    float wheelAngle = 0;            ///< degrees, positive clockwise
    Vector2 wheelPrevDirection;      ///< from the centre to the pointer at its last event
    bool wheelBeingHeld = false;
    int holdingPointer_ = 0; ///< the finger that holds it; others are ignored meanwhile
};

} // namespace hh
