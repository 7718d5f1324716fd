// Labels and images fade their opacity and tint over game time.
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

constexpr float kStep = 0.25f; // exact in binary, so the times below are exact

// Each case builds a world of its own, so no fade or time scale carries over from the case before.
// The references are looked up after the load, which creates their components.
struct FadeWorld {
    TestWorld world;
    Ref<Label> label;
    Ref<Image> image;
    FadeWorld() {
        world.load(R"({"objects": [
            {"id": "l", "name": "Title", "components": [
                {"type": "Label", "fields": {"text": "Hill", "color": [1, 0.5, 0, 0.8]}}]},
            {"id": "i", "name": "Logo", "components": [{"type": "Image"}]}]})");
        label = world.scene().findComponent<Label>();
        image = world.scene().findComponent<Image>();
    }
    // Time passes in whole frames: 0.5 s is two of them and 0 s none. A length that is no multiple
    // of kStep runs over, so 0.6 s would take three frames, or 0.75 s.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kStep)
            world.engine().runFrame(kStep);
    }
};

TEST(Fade, OpacityMovesLinearlyOverTheDurationAndThenStays) {
    struct Case {
        float elapsed;
        float alpha;
    };
    // With a 2 s fade from 0 to 1, 0.5 s is a quarter of the way and gives 0.25. The 3 s case runs
    // past the end and must stay at 1.
    const Case cases[] = {{0, 0}, {0.5f, 0.25f}, {1, 0.5f}, {1.5f, 0.75f}, {2, 1}, {3, 1}};
    for (const Case& c : cases) {
        FadeWorld w;
        EXPECT_EQ(w.label->alpha(), 1.0f) << "never faded";
        // Opacity starts at 1, so it has to drop to 0 first or the fade to 1 would have nothing to
        // show.
        w.label->crossFadeAlpha(0, 0);
        EXPECT_EQ(w.label->alpha(), 0.0f) << "0 s sets it at once";
        w.label->crossFadeAlpha(1, 2);
        EXPECT_TRUE(w.label->isFading());
        w.run(c.elapsed);
        EXPECT_FLOAT_EQ(w.label->alpha(), c.alpha) << "after " << c.elapsed << " s";
        EXPECT_EQ(w.label->isFading(), c.elapsed < 2) << c.elapsed;
        EXPECT_EQ(w.label->color, (Color{1, 0.5f, 0, 0.8f})) << "the scene's colour stays";
        // The fade multiplies the scene's own opacity: at 0.5 s that is 0.8 * 0.25 = 0.2.
        EXPECT_FLOAT_EQ(w.label->shownColor().a, 0.8f * c.alpha);
    }
}

TEST(Fade, FollowsTheTimeScaleAndStandsStillAtZero) {
    struct Case {
        float scale;
        float alpha; // after 1 s of real time of a 2 s fade-out
    };
    // At scale 0.5, 1 s of real time is 0.5 s of game time, a quarter of the fade, which leaves
    // 0.75.
    const Case cases[] = {{1, 0.5f}, {0.5f, 0.75f}, {0, 1}};
    for (const Case& c : cases) {
        FadeWorld w;
        w.world.engine().setTimeScale(c.scale);
        w.image->crossFadeAlpha(0, 2);
        w.run(1);
        EXPECT_FLOAT_EQ(w.image->alpha(), c.alpha) << "scale " << c.scale;
    }
}

TEST(Fade, ANewFadeStartsFromWhereTheRunningOneHasGot) {
    FadeWorld w;
    w.label->crossFadeAlpha(0, 0);
    w.label->crossFadeAlpha(1, 1);
    w.run(0.5f);
    w.label->crossFadeAlpha(0, 1); // from 0.5 down to 0 over 1 s
    w.run(0.5f);
    EXPECT_FLOAT_EQ(w.label->alpha(), 0.25f);
    w.run(0.5f);
    EXPECT_FLOAT_EQ(w.label->alpha(), 0.0f);
}

TEST(Fade, TheTintFadesColourAndOpacityAndMultipliesTheColour) {
    FadeWorld w;
    w.image->color = Color{0.5f, 1, 1, 1};
    w.image->crossFadeColor(Color{0, 0, 1, 0.5f}, 1);
    w.run(0.5f);
    // The tint starts at white, so halfway to (0, 0, 1, 0.5) it is (0.5, 0.5, 1, 0.75). Multiplied
    // by the image's (0.5, 1, 1, 1), that shows as (0.25, 0.5, 1, 0.75).
    EXPECT_EQ(w.image->fadeColor(), (Color{0.5f, 0.5f, 1, 0.75f}));
    EXPECT_EQ(w.image->shownColor(), (Color{0.25f, 0.5f, 1, 0.75f}));
    w.image->crossFadeAlpha(1, 0); // opacity only; the tint's colour stays where it got
    EXPECT_EQ(w.image->fadeColor(), (Color{0.5f, 0.5f, 1, 1}));
    // A negative duration sets the tint at once, as 0 does.
    w.image->crossFadeColor(Color{2, -1, 0.5f, 1}, -1); // out of range values are clamped
    EXPECT_EQ(w.image->fadeColor(), (Color{1, 0, 0.5f, 1}));
}

} // namespace
} // namespace hh::test
