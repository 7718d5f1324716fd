#pragma once

#include "platform/core/Color.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Fade.hpp"

namespace hh {

class Fields;

/// A user-interface element drawn in a colour (labels, images) whose opacity and tint can
/// fade over game time. The fade is a tint on top of `color`: what is drawn is `color`
/// multiplied by the fade's colour, so the scene's colour stays as written. Fades follow
/// game time, so they stand still while the time scale is 0. A new fade starts from where
/// the running one has got to.
class Graphic : public Component {
public:
    Color color = Color::white(); ///< the element's own colour and opacity

    /// Fades the opacity from its current value to `alpha` (0 transparent .. 1 opaque) over
    /// `seconds` of game time; 0 or less sets it at once.
    void crossFadeAlpha(float alpha, float seconds);
    /// Fades the tint (colour and opacity) from its current value to `target` over `seconds`
    /// of game time; 0 or less sets it at once.
    void crossFadeColor(Color target, float seconds);
    /// The fade's opacity now, 0..1 (1 for an element never faded).
    float alpha() const { return fadeColor().a; }
    /// The fade's tint now (white for an element never faded).
    Color fadeColor() const;
    /// What is drawn now: `color` times the fade's tint.
    Color shownColor() const;
    /// Whether a fade is under way.
    bool isFading() const;

protected:
    /// Declares the fade's opacity for watches ("alpha"); call from `describeFields`.
    void describeFade(Fields& f);

private:
    double now() const;
    void fadeTo(Color target, float seconds);

    Fade fade_;
};

} // namespace hh
