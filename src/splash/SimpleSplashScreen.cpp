/*
 * Plays a logo sequence as one routine, started when the component starts. The routine blanks both
 * labels, runs the two fades, which are also exposed as named operations, and ends by asking the
 * engine for the next scene.
 */
#include "splash/SimpleSplashScreen.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"

namespace hh {

void SimpleSplashScreen::describeFields(Fields& f) {
    f.field<&SimpleSplashScreen::splashText>(*this)
        .field<&SimpleSplashScreen::splashText1>(*this)
        .field<&SimpleSplashScreen::loadLevel>(*this)
        .field<&SimpleSplashScreen::fadingTime>(*this)
        .field<&SimpleSplashScreen::videod>(*this)
        .operation<&SimpleSplashScreen::FadeIn>(*this)
        .operation<&SimpleSplashScreen::FadeOut>(*this);
}

void SimpleSplashScreen::onStart() {
    startRoutine(splash());
}

void SimpleSplashScreen::FadeIn() {
    splashText->crossFadeAlpha(1, kFadeSeconds);
    splashText1->crossFadeAlpha(1, kFadeSeconds);
}

void SimpleSplashScreen::FadeOut() {
    splashText->crossFadeAlpha(0, kFadeSeconds);
    splashText1->crossFadeAlpha(0, kFadeSeconds);
}

Routine SimpleSplashScreen::splash() {
    // A fade of zero seconds blanks the labels at once, so the fade-in starts from nothing.
    splashText->crossFadeAlpha(0, 0);
    splashText1->crossFadeAlpha(0, 0);
    FadeIn();
    // With fadingTime 3 the labels rise for 1 s and stay for 2 s.
    co_await waitSeconds(fadingTime);
    FadeOut();
    co_await waitSeconds(kFadeSeconds);
    engine().loadScene(loadLevel);
}

} // namespace hh
