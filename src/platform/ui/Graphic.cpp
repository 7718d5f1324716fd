/*
 * Computes a fading tint on demand from game time and multiplies it into the element's own colour.
 * Both public fade calls sanitise their target and end in `fadeTo`, which replaces the single
 * stored fade.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"

#include <algorithm>
#include <cmath>

namespace hh {
namespace {

// NaN and infinities become 1, which leaves that channel untinted.
float unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

} // namespace

void Graphic::crossFadeAlpha(float alpha, float seconds) {
    Color target = fadeColor();
    target.a = unit(alpha);
    fadeTo(target, seconds);
}

void Graphic::crossFadeColor(Color target, float seconds) {
    fadeTo({unit(target.r), unit(target.g), unit(target.b), unit(target.a)}, seconds);
}

Color Graphic::fadeColor() const {
    return fade_.at(now());
}

Color Graphic::shownColor() const {
    Color tint = fadeColor();
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

bool Graphic::isFading() const {
    return fade_.running(now());
}

void Graphic::describeFade(Fields& f) {
    f.readOnly("alpha", [this] { return alpha(); });
}

double Graphic::now() const {
    return hasObject() ? scene().context().time().gameTime : 0.0;
}

void Graphic::fadeTo(Color target, float seconds) {
    double t = now();
    // Sampled before the other members change, because `at` reads them all: a 1 to 0 fade
    // interrupted halfway restarts from 0.5.
    fade_.from = fade_.at(t);
    fade_.to = target;
    fade_.start = t;
    // A duration that is not a number fades nothing: the target is reached at once.
    fade_.duration = std::isfinite(seconds) ? seconds : 0.0f;
}

} // namespace hh
