// The user interface on screens other than the one it was designed on: offsets, fonts and
// control details are layout units, scaled as a whole to fit; hit tests follow what is drawn.
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiDrawBuilder.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiScreen.hpp"
#include "platform/ui/font/FontLibrary.hpp"
#include "support/TestWorld.hpp"
#include "support/plainQuads.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace hh::test {
namespace {

// Lays out one scene on screens of several sizes and checks that boxes, drawn quads, letter sizes
// and pointer hits agree on a single scale, the smaller of width / 1280 and height / 720. Most
// tests load a scene, call show to set the reference and the resolution and take a step, and only
// then read boxes or build a drawing. Anchors follow the real screen while offsets and font sizes
// are multiplied by the scale. One test builds engines from a config instead, to check where the
// reference comes from.
constexpr Vector2 kReference{1280, 720};

// A bar along the top with a button inside its right end, a badge in the bottom-right
// corner, a panel in the middle with a thin slider, a small toggle and a captioned button.
constexpr const char* kLayout = R"({"objects": [
  {"id": "bar", "name": "Bar", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0, 1], "anchorMax": [1, 1], "offsetMin": [10, -60], "offsetMax": [-10, -10]}},
    {"type": "Image"}]},
  {"id": "go", "name": "Go", "parent": "bar", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [1, 0], "anchorMax": [1, 1], "offsetMin": [-40, 5], "offsetMax": [0, -5]}},
    {"type": "Button"}]},
  {"id": "badge", "name": "Badge", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [1, 0], "anchorMax": [1, 0], "offsetMin": [-100, 0], "offsetMax": [0, 50],
    "pivot": [1, 0]}}, {"type": "Image"}]},
  {"id": "panel", "name": "Panel", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "offsetMin": [-300, -200], "offsetMax": [300, 200]}}]},
  {"id": "volume", "name": "Volume", "parent": "panel", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0, 1], "anchorMax": [1, 1], "offsetMin": [20, -40], "offsetMax": [-20, -32]}},
    {"type": "Slider", "fields": {"value": 0.25}}]},
  {"id": "sound", "name": "Sound", "parent": "panel", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "offsetMin": [20, -5], "offsetMax": [30, 5]}},
    {"type": "Toggle"}]},
  {"id": "play", "name": "Play", "parent": "panel", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "offsetMin": [-100, 20], "offsetMax": [100, 80]}},
    {"type": "Button"}]},
  {"id": "caption", "name": "Caption", "parent": "play", "components": [{"type": "UiRect", "fields": {
    "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}},
    {"type": "Label", "fields": {"text": "Play", "fontSize": 28}}]}
]})";

/// A world showing `json` on a `width` × `height` screen, laid out for `reference` (none: zero).
void show(TestWorld& world, int width, int height, Vector2 reference = kReference) {
    // The reference and the resolution are both in place before the step, so one step is enough to
    // lay the scene out for them. The scene must be loaded first, as the tests do, for its objects
    // to take part in that step.
    world.scene().context().services().find<UiScreen>()->setReferenceSize(reference);
    world.engine().screen().requestResolution(width, height, false);
    world.step();
}

// The box is in screen pixels with y up, min being the bottom-left corner. It is a snapshot, so it
// has to be read again after another show.
UiRect::Box boxOf(TestWorld& world, const char* name) {
    return world.scene().find(name)->component<UiRect>()->placement().box;
}

void expectBox(const UiRect::Box& got, const UiRect::Box& want, const std::string& what) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-3f) << what;
    EXPECT_NEAR(got.min.y, want.min.y, 1e-3f) << what;
    EXPECT_NEAR(got.max.x, want.max.x, 1e-3f) << what;
    EXPECT_NEAR(got.max.y, want.max.y, 1e-3f) << what;
}

// The comparisons are strict, so boxes that merely share an edge count as apart: one ending at x
// 100 and one starting there do not overlap.
bool overlap(const UiRect::Box& a, const UiRect::Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(UiScale, BoxesAreTheReferenceLayoutScaledToFitAndKeepTheirAnchors) {
    struct Case {
        float width, height, scale;
    } cases[] = {
        {1280, 720, 1},     {640, 360, 0.5f},   {844, 390, 390.0f / 720}, {390, 844, 390.0f / 1280},
        {1920, 1080, 1.5f}, {2560, 1080, 1.5f},
    };
    // The tighter side decides the scale. On 390 x 844 the ratios are 0.305 and 1.172, so the
    // width wins; on 2560 x 1080 they are 2 and 1.5, so the height wins and the extra width is
    // left to the anchors.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.width)) + " x " + std::to_string(int(c.height)));
        TestWorld world;
        world.load(kLayout);
        show(world, int(c.width), int(c.height));
        const float s = c.scale, w = c.width, h = c.height;
        EXPECT_FLOAT_EQ(UiRect::uiScale(world.scene()), s);
        // The anchored edges use the real w and h, and only the offsets shrink or grow. On 640 x
        // 360, with s at 0.5, the bar runs from 5, 330 to 635, 355.
        expectBox(boxOf(world, "Bar"), {{10 * s, h - 60 * s}, {w - 10 * s, h - 10 * s}}, "bar");
        // Offsets add up through the parent: the bar's right edge is at w - 10s and the button
        // starts 40 units left of it, hence w - 50s. Vertically it is 5 units inside the bar at
        // both ends, giving h - 55s and h - 15s.
        expectBox(boxOf(world, "Go"), {{w - 50 * s, h - 55 * s}, {w - 10 * s, h - 15 * s}},
                  "go, at the bar's right end");
        expectBox(boxOf(world, "Badge"), {{w - 100 * s, 0}, {w, 50 * s}}, "badge, in the corner");
        expectBox(boxOf(world, "Panel"),
                  {{w / 2 - 300 * s, h / 2 - 200 * s}, {w / 2 + 300 * s, h / 2 + 200 * s}},
                  "panel, centred");
    }

    // On the reference screen the layout is the unscaled one to the bit.
    TestWorld scaled, unscaled;
    scaled.load(kLayout);
    unscaled.load(kLayout);
    show(scaled, 1280, 720);
    // A zero reference switches scaling off, which gives the plain pixel layout to compare with.
    show(unscaled, 1280, 720, {});
    for (const char* name : {"Bar", "Go", "Badge", "Panel", "Volume", "Sound", "Play"}) {
        const auto a = scaled.scene().find(name)->component<UiRect>()->worldCorners();
        const auto b = unscaled.scene().find(name)->component<UiRect>()->worldCorners();
        for (int i = 0; i < 4; ++i) {
            // Exact equality is meant: a scale of 1 must not add even a rounding error.
            EXPECT_EQ(a[i].x, b[i].x) << name;
            EXPECT_EQ(a[i].y, b[i].y) << name;
        }
    }
}

TEST(UiScale, WithoutAReferenceAUnitIsAPixel) {
    EngineConfig config;
    config.assetsDir = HILLHAUL_ASSETS_DIR;
    Engine plain(std::move(config), registerAllComponents());
    plain.screen().requestResolution(844, 390, false);
    plain.step(1);
    const UiScreen* screen = plain.scene().context().services().find<UiScreen>();
    ASSERT_TRUE(screen);
    // The config above names no reference size, so offsets stay in pixels even on a small screen.
    EXPECT_EQ(screen->scale(), 1);

    EngineConfig designed;
    designed.assetsDir = HILLHAUL_ASSETS_DIR;
    designed.uiReferenceSize = kReference;
    Engine game(std::move(designed), registerAllComponents());
    game.screen().requestResolution(844, 390, false);
    game.step(1);
    UiScreen* gameScreen = game.scene().context().services().find<UiScreen>();
    EXPECT_FLOAT_EQ(gameScreen->scale(), 390.0f / 720);
    // One zero side is enough to discard the whole reference. It then reads back as zero in both
    // directions, not as the 1280 that was passed.
    gameScreen->setReferenceSize({1280, 0}); // no usable reference: none
    EXPECT_EQ(gameScreen->scale(), 1);
    EXPECT_EQ(gameScreen->referenceSize(), Vector2{});
}

TEST(UiScale, ATapOrADragLandsOnTheScaledControlItIsDrawnOn) {
    TestWorld world;
    world.load(kLayout);
    show(world, 844, 390);
    int clicks = 0;
    world.scene().find("Go")->component<Button>()->addHandler([&] { ++clicks; });
    // Read after show, because the box depends on the scale. Here s is about 0.542, which puts the
    // button at roughly x 817 to 839 and y 360 to 382.
    const UiRect::Box go = boxOf(world, "Go");
    // The press and the release each get a step of their own, so they are handled in separate
    // frames as a real tap would be.
    auto tap = [&](Vector2 p) {
        world.engine().pointers().press(0, p);
        world.step();
        world.engine().pointers().release(0, p);
        world.step();
    };
    tap((go.min + go.max) * 0.5f);
    EXPECT_EQ(clicks, 1) << "the centre of the button as scaled";
    // This is 814, 355, which is just outside the scaled box, so the count must stay at 1. It
    // would rise if hit tests still used the unscaled layout.
    tap({844 - 30, 390 - 35}); // the centre of the unscaled button: left of the scaled one
    EXPECT_EQ(clicks, 1);

    // A slider takes the value under the finger across its drawn width.
    Ref<Slider> volume = world.scene().find("Volume")->component<Slider>();
    const UiRect::Box v = boxOf(world, "Volume");
    // The slider is 560 units wide, about 303 pixels here, and the point lies three quarters along
    // it. The value starts at 0.25, so reaching 0.75 shows that the press alone moved it.
    const Vector2 at{v.min.x + 0.75f * v.size().x, (v.min.y + v.max.y) / 2};
    world.engine().pointers().press(1, at);
    world.step();
    EXPECT_NEAR(volume->value(), 0.75f, 1e-3f);
    world.engine().pointers().release(1, at);
    world.step();
}

TEST(UiScale, EveryPixelOfTheDrawingScalesAndTextIsBakedAtItsDrawnSize) {
    // Uses a new world for each size and returns the list by value, so the lists can be compared
    // after their worlds are gone.
    auto drawn = [](int width, int height) {
        TestWorld world;
        world.load(kLayout);
        show(world, width, height);
        return buildUiDrawList(world.scene(), world.engine().overlay());
    };
    // The slider's band and handle and the toggle's edge are at their least sizes here:
    // those too are halved.
    const UiDrawList full = drawn(1280, 720), half = drawn(640, 360);
    const auto a = plainQuads(full), b = plainQuads(half);
    // Quads are paired by index below, so the count must match first: scaling may not add or drop
    // one.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(b[i].corners[k].x, a[i].corners[k].x / 2) << "quad " << i;
            EXPECT_FLOAT_EQ(b[i].corners[k].y, a[i].corners[k].y / 2) << "quad " << i;
        }

    // Letters come from an atlas of the scaled size, one texel a pixel; 28 × 390/720 is 15.17.
    const auto font = std::filesystem::path(HILLHAUL_ASSETS_DIR) / "fonts" / "DejaVuSans.ttf";
    struct Case {
        const UiDrawList* list;
        int pixels;
    };
    const UiDrawList phone = drawn(844, 390);
    for (const Case& c : {Case{&full, 28}, Case{&half, 14}, Case{&phone, 15}}) {
        SCOPED_TRACE(c.pixels);
        // The shared library hands back the atlas it keeps for a size, so the bitmap can be
        // compared by identity. Letters baked at another size and stretched to fit would point at
        // a different bitmap.
        const GlyphAtlas* atlas = FontLibrary::shared().atlas(font, c.pixels);
        ASSERT_TRUE(atlas);
        ASSERT_EQ(c.list->glyphQuads.size(), 4u) << "the letters of Play";
        for (std::size_t i : c.list->glyphQuads) {
            const UiDrawList::Quad& q = c.list->quads[i];
            const auto& bitmap = c.list->textures[static_cast<std::size_t>(q.texture)].bitmap;
            EXPECT_EQ(bitmap, atlas->bitmap());
            const UiDrawList::Rect r = q.bounds();
            // The texture coordinates run from 0 to 1, so their span times the bitmap's width is
            // the number of texels. Matching it to the quad's width shows that letters are drawn
            // without resampling.
            EXPECT_NEAR(r.width, (q.uvMax.x - q.uvMin.x) * bitmap->width, 1e-2f);
            EXPECT_NEAR(r.height, (q.uvMax.y - q.uvMin.y) * bitmap->height, 1e-2f);
        }
    }
}

TEST(UiScale, TheMainMenuFitsAPhoneWithNothingOverlappingThatWasApart) {
    TestWorld world;
    ASSERT_TRUE(world.engine().loadSceneNow("MainMenu").ok());
    show(world, 1280, 720);
    struct Shown {
        std::string name;
        UiRect::Box box;
    };
    // The boxes come in the order findComponents gives. The checks below pair entry i of one size
    // with entry i of another, so that order must not depend on the screen; the names serve only
    // the messages.
    auto shownBoxes = [&] {
        std::vector<Shown> out;
        for (const Ref<UiRect>& r : world.scene().findComponents<UiRect>())
            out.push_back({r->object().name(), r->placement().box});
        return out;
    };
    const std::vector<Shown> reference = shownBoxes();
    ASSERT_GT(reference.size(), 5u);
    for (const auto& [width, height] : {std::pair{844, 390}, {390, 844}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        show(world, width, height);
        const std::vector<Shown> now = shownBoxes();
        ASSERT_EQ(now.size(), reference.size());
        const UiRect::Box screen{{0, 0}, {float(width), float(height)}};
        const UiRect::Box designed{{0, 0}, kReference};
        for (std::size_t i = 0; i < now.size(); ++i) {
            // Only elements that lay wholly on the 1280 x 720 screen must stay on the phone's.
            // Anything designed to reach past the edge is exempt.
            if (designed.holds(reference[i].box.min) && designed.holds(reference[i].box.max)) {
                EXPECT_TRUE(screen.holds(now[i].box.min) && screen.holds(now[i].box.max))
                    << now[i].name << " runs off the screen";
            }
            // Starting at i + 1 takes each pair once. Pairs that already overlap in the reference,
            // such as a button on its panel, are left out, so only a new overlap fails.
            for (std::size_t j = i + 1; j < now.size(); ++j) {
                if (!overlap(reference[i].box, reference[j].box)) {
                    EXPECT_FALSE(overlap(now[i].box, now[j].box))
                        << now[i].name << " over " << now[j].name;
                }
            }
        }
    }
}

} // namespace
} // namespace hh::test
