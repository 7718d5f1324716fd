// The frame's user interface as quads: what is drawn where, in which colour, and that the
// pointer hits what is drawn.
#include "platform/ui/UiDrawBuilder.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Overlay.hpp"
#include "platform/ui/PointerRouter.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRect.hpp"
#include "support/TestWorld.hpp"
#include "support/plainQuads.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace hh::test {
namespace {

using Rect = UiDrawList::Rect;

// A panel filling the screen's left half with a button in it (bottom-left corner at 100, 100,
// 200 x 60, y up), and the button's caption filling it.
constexpr const char* kCanvas = R"({"objects": [
  {"id": "panel", "name": "Panel", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}},
    {"type": "Image", "fields": {"color": [0, 0, 0, 0.8]}}]},
  {"id": "go", "name": "Go", "parent": "panel", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [100, 100], "offsetMax": [300, 160]}},
    {"type": "Image", "fields": {"color": [0.2, 0.4, 0.8, 1]}},
    {"type": "Button"}]},
  {"id": "caption", "name": "Caption", "parent": "go", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}},
    {"type": "Label", "fields": {"text": "Drive", "fontSize": 28, "color": [1, 0.9, 0.1, 1]}}]}
]})";

// Keeps one built list and sorts its quads into plain ones and letters. Indices such as plain()[1]
// therefore count plain quads alone, while list.glyphQuads holds positions in the whole list. Both
// methods return fresh copies.
struct Drawn {
    UiDrawList list;
    std::vector<UiDrawList::Quad> plain() const { return plainQuads(list); }
    std::vector<UiDrawList::Quad> glyphs() const { return glyphQuads(list); }
};

// Builds from the scene as it stands at the call, so the tests can change an object and draw again
// without a step between. A Drawn taken earlier does not follow later changes.
Drawn draw(TestWorld& world) {
    return {buildUiDrawList(world.scene(), world.engine().overlay())};
}

// The slack of a thousandth of a pixel lets a quad that lies exactly on the outer edge pass in
// spite of float rounding.
bool inside(const Rect& inner, const Rect& outer) {
    const float e = 1e-3f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.right() <= outer.right() + e &&
           inner.bottom() <= outer.bottom() + e;
}

void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

void expectColor(Color got, Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

TEST(UiDrawBuilder, AButtonDrawsItsFaceThenItsCaptionsLettersInsideIt) {
    TestWorld world;
    world.load(kCanvas);
    world.step();
    Drawn d = draw(world);
    EXPECT_EQ(d.list.width, 1280);
    EXPECT_EQ(d.list.height, 720);
    auto plain = d.plain();
    ASSERT_EQ(plain.size(), 2u);
    // Parents first: the panel, then the button 100 px from the left, 560 px from the top.
    expectRect(plain[0].bounds(), {0, 0, 640, 720}, "panel");
    // Layout has y running up and the draw list has it running down, so the button's top edge at y
    // 160 lands at 720 - 160 = 560. The caption fills its parent, which is why the same rectangle
    // bounds the letters below.
    expectRect(plain[1].bounds(), {100, 560, 200, 60}, "button");
    expectColor(plain[1].color, {0.2f, 0.4f, 0.8f, 1}, "the button's face, normal tint");
    auto glyphs = d.glyphs();
    ASSERT_EQ(glyphs.size(), 5u) << "one quad a letter of Drive";
    // The panel and the button's face take positions 0 and 1, so a first letter beyond 1 is drawn
    // over both.
    ASSERT_GT(d.list.glyphQuads.front(), 1u) << "the letters come after the button's face";
    Rect all = glyphs.front().bounds();
    for (const auto& g : glyphs) {
        EXPECT_TRUE(inside(g.bounds(), {100, 560, 200, 60}));
        EXPECT_EQ(g.color, (Color{1, 0.9f, 0.1f, 1}));
        ASSERT_GE(g.texture, 0);
        EXPECT_TRUE(d.list.textures[static_cast<std::size_t>(g.texture)].bitmap);
        all.x = std::min(all.x, g.bounds().x);
        all.width = std::max(all.right(), g.bounds().right()) - all.x;
    }
    // Centred: as much room left of the word as right of it, within a pixel or two.
    EXPECT_NEAR(all.x - 100, 300 - all.right(), 3);
    // Every letter shares one atlas.
    for (const auto& g : glyphs)
        EXPECT_EQ(g.texture, glyphs.front().texture);
}

TEST(UiDrawBuilder, AHiddenObjectDrawsNothingOfItselfOrUnderIt) {
    TestWorld world;
    world.load(kCanvas);
    world.step();
    // Two faces and five letters. The count is kept so that the last check can tell that showing
    // everything again restores the full drawing.
    const std::size_t shown = draw(world).list.quads.size();
    Ref<SceneObject> panel = world.scene().find("Panel"), go = world.scene().find("Go");
    Ref<Label> caption = world.scene().find("Caption")->component<Label>();
    // The button and caption stay active themselves; hiding their ancestor is enough to leave the
    // list empty.
    panel->setActive(false);
    EXPECT_TRUE(draw(world).list.quads.empty());
    panel->setActive(true);
    go->setActive(false);
    EXPECT_EQ(draw(world).list.quads.size(), 1u) << "the panel alone";
    go->setActive(true);
    caption->setEnabled(false);
    // Disabling acts on the one component: the two faces remain and only the letters go.
    EXPECT_EQ(draw(world).list.quads.size(), 2u) << "a disabled label draws no letters";
    caption->setEnabled(true);
    EXPECT_EQ(draw(world).list.quads.size(), shown);
}

TEST(UiDrawBuilder, AFadeMultipliesTheOpacityOfEverythingUnderIt) {
    TestWorld world;
    world.load(kCanvas);
    world.step();
    auto& panel = *world.scene().find("Panel")->component<Image>();
    auto& face = *world.scene().find("Go")->component<Image>();
    // A fade of zero seconds takes effect at once, so the drawing right after it already shows the
    // new opacity. The button's own alpha is 1, so under the halved panel it comes out as 0.5, and
    // so do the letters.
    panel.crossFadeAlpha(0.5f, 0);
    Drawn d = draw(world);
    EXPECT_NEAR(d.plain()[0].color.a, 0.4f, 1e-4f) << "its own 0.8, halved";
    EXPECT_NEAR(d.plain()[1].color.a, 0.5f, 1e-4f);
    for (const auto& g : d.glyphs())
        EXPECT_NEAR(g.color.a, 0.5f, 1e-4f);
    // Fades below multiply in; a fade half way through is half way.
    face.crossFadeAlpha(0.5f, 0);
    // The panel's 0.5 times the button's own 0.5 gives 0.25 for the face, and the caption below it
    // inherits the same product.
    d = draw(world);
    EXPECT_NEAR(d.plain()[1].color.a, 0.25f, 1e-4f);
    for (const auto& g : d.glyphs())
        EXPECT_NEAR(g.color.a, 0.25f, 1e-4f);
    // The panel goes from 0.5 towards 0 in one second, so after half a second it stands near 0.25;
    // times the button's 0.5 that is 0.125. The wider tolerance allows for time advancing in whole
    // steps.
    panel.crossFadeAlpha(0, 1);
    world.simulate(0.5f);
    EXPECT_NEAR(draw(world).plain()[1].color.a, 0.125f, 0.02f);
}

TEST(UiDrawBuilder, AButtonIsTintedByItsState) {
    TestWorld world;
    world.load(kCanvas);
    world.step();
    auto& button = *world.scene().find("Go")->component<Button>();
    // The tints are set here so that the expected colours do not hang on the component's defaults.
    button.normalColor = {1, 1, 1, 1};
    button.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button.disabledColor = {1, 1, 1, 0.5f};
    auto& router = world.scene().system<PointerRouter>();
    const Color face{0.2f, 0.4f, 0.8f, 1};
    // Redraws at each call. Index 1 is the button's face, because the panel, its parent, is drawn
    // first.
    auto faceNow = [&] { return draw(world).plain()[1].color; };

    expectColor(faceNow(), face, "normal");
    // The router takes positions with y up, so 150, 130 lies in the button's 100 to 300 by 100 to
    // 160. The tint multiplies the image's colour: 0.5 times 0.2, 0.4, 0.8 gives 0.1, 0.2, 0.4.
    // The router is called directly, so no step is needed before drawing.
    router.press(0, {150, 130});
    expectColor(faceNow(), {0.1f, 0.2f, 0.4f, 1}, "held down over it");
    // At x 900 the pointer is well past the button's right edge at 300 though still down, so the
    // pressed tint needs both the hold and the hover.
    router.move(0, {900, 130});
    expectColor(faceNow(), face, "held, but the pointer has left it");
    router.release(0, {900, 130});
    button.interactable = false;
    expectColor(faceNow(), {0.2f, 0.4f, 0.8f, 0.5f}, "not interactable");
    // The disabled tint must win over the pressed one: the colour keeps its full brightness and
    // half alpha, where the pressed tint would halve the brightness.
    router.press(0, {150, 130});
    expectColor(faceNow(), {0.2f, 0.4f, 0.8f, 0.5f}, "pressing a disabled button");
}

TEST(UiDrawBuilder, AResizedScreenMovesRightAnchoredElementsAndKeepsEveryQuadOnIt) {
    // A badge in the top-right corner, a bar across the bottom, a dial turned 30 degrees.
    TestWorld world;
    world.load(R"({"objects": [
  {"id": "badge", "name": "Badge", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "offsetMin": [-160, -50], "offsetMax": [-10, -10]}},
    {"type": "Button"}]},
  {"id": "coins", "name": "Coins", "parent": "badge", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}},
    {"type": "Label", "fields": {"text": "12500 coins and then some more", "fontSize": 20}}]},
  {"id": "bar", "name": "Bar", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "offsetMin": [0, 0], "offsetMax": [0, 40]}},
    {"type": "Slider", "fields": {"value": 0.5}}]},
  {"id": "dial", "name": "Dial", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "offsetMin": [20, -40], "offsetMax": [100, 40],
      "localEulerAngles": [0, 0, 30]}},
    {"type": "Image"}]}
]})");
    auto& router = world.scene().system<PointerRouter>();
    for (auto [w, h] : {std::pair{1280, 720}, {800, 600}, {480, 800}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        // The new size is only requested here; the step after it comes before any layout or
        // drawing is read.
        world.engine().screen().requestResolution(w, h, false);
        world.step();
        Drawn d = draw(world);
        EXPECT_EQ(d.list.width, w);
        EXPECT_EQ(d.list.height, h);
        auto plain = d.plain();
        ASSERT_FALSE(plain.empty());
        // Both anchors are at the top-right corner, so just x depends on the screen: on 800 x 600
        // the badge starts at 800 - 160 = 640. Its top stays 10 pixels below the screen's top
        // edge.
        expectRect(plain[0].bounds(), {w - 160.0f, 10, 150, 40}, "the badge keeps to the corner");
        for (const auto& q : d.list.quads)
            EXPECT_TRUE(inside(q.bounds(), {0, 0, static_cast<float>(w), static_cast<float>(h)}));
        // The caption is too long for a badge 150 wide and 40 high, so this holds only if letters
        // are cut at the label's box.
        for (const auto& g : d.glyphs())
            EXPECT_TRUE(inside(g.bounds(), {w - 160.0f, 10, 150, 40})) << "cut at the badge";
        // The pointer hits what is drawn: the middle of each drawn quad (y flipped back up)
        // reaches its element, turned ones too.
        for (const char* name : {"Badge", "Dial"}) {
            // The badge is the first object in the scene and the dial the last, so their faces are
            // the first and last plain quads. Adding an object before or after them would break
            // this lookup.
            const auto& drawn = name == std::string("Badge") ? plain.front() : plain.back();
            Vector2 middle;
            // The mean of the four corners is the centre of the quad, whether it is turned or not;
            // the bounds are not needed for it.
            for (const Vector2& c : drawn.corners)
                middle = middle + c * 0.25f;
            // The badge's caption lies over it; a press there still reaches the button.
            const Vector2 up{middle.x, h - middle.y};
            // The badge is asked for through receiverAt, since elementAt could stop at the caption
            // on top. The dial carries only an Image and has nothing over it, so elementAt finds
            // it directly.
            EXPECT_EQ(name == std::string("Badge") ? router.receiverAt(up) : router.elementAt(up),
                      world.scene().find(name))
                << name;
            auto corners = world.scene().find(name)->component<UiRect>()->worldCorners();
            // Drawn top-left is the rectangle's top-left corner (index 1, y up).
            EXPECT_NEAR(drawn.corners[0].x, corners[1].x, 1e-3f) << name;
            EXPECT_NEAR(drawn.corners[0].y, h - corners[1].y, 1e-3f) << name;
        }
    }
}

TEST(UiDrawBuilder, SlidersFillToTheirValueAndTogglesShowTheirCheckWhenOn) {
    TestWorld world;
    world.load(R"({"objects": [
  {"id": "gauge", "name": "Gauge", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [400, 40]}},
    {"type": "Slider", "fields": {"minValue": 0, "maxValue": 100, "value": 25}}]},
  {"id": "fog", "name": "Fog", "components": [
    {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 100], "offsetMax": [40, 140]}},
    {"type": "Toggle"}]}
]})");
    world.step();
    auto& gauge = *world.scene().find("Gauge")->component<Slider>();
    auto& fog = *world.scene().find("Fog")->component<Toggle>();
    struct Case {
        float value;
        float fillWidth;
    } cases[] = {{25, 100}, {100, 400}, {0, 0}};
    for (const Case& c : cases) {
        // The fill's share of the 400 pixel track is value / 100, so 25 gives 100 pixels. At 0
        // there is no fill quad at all, which moves the later quads down by one place.
        gauge.setValue(c.value);
        auto plain = draw(world).plain();
        // Track, fill (none when empty), handle; then the toggle's edge and box.
        ASSERT_EQ(plain.size(), c.fillWidth > 0 ? 5u : 4u) << c.value;
        EXPECT_NEAR(plain[0].bounds().width, 400, 1e-3f);
        if (c.fillWidth > 0) {
            EXPECT_NEAR(plain[1].bounds().width, c.fillWidth, 1e-3f);
        }
        // The handle follows the fill, or the track when there is no fill. The gauge spans y 0 to
        // 40 from the bottom, which is 680 to 720 in the list.
        const Rect handle = plain[c.fillWidth > 0 ? 2 : 1].bounds();
        EXPECT_TRUE(inside(handle, {0, 680, 400, 40})) << "the handle stays on the track";
    }
    // The toggle is the last object in the scene, so its check, once on, is the last plain quad;
    // the gauge's quads before it do not change here.
    const std::size_t off = draw(world).plain().size();
    fog.setIsOn(true);
    auto on = draw(world).plain();
    ASSERT_EQ(on.size(), off + 1) << "the check";
    EXPECT_TRUE(inside(on.back().bounds(), {0, 580, 40, 40}));
    fog.interactable = false;
    // The last quad is still the check, now compared with the alpha it had while the toggle could
    // be used.
    EXPECT_LT(draw(world).plain().back().color.a, on.back().color.a) << "dimmed";
}

TEST(UiDrawBuilder, TheOverlaysTextIsDrawnLastInsideItsRectangle) {
    TestWorld world;
    world.load(kCanvas);
    world.step();
    Overlay::TextStyle style;
    style.alignment = Overlay::Alignment::UpperCenter;
    style.fontSize = 18;
    style.color = {0, 1, 0, 1};
    // The overlay's rectangle is given with y down, like the list's: the strip 0 to 40 lies along
    // the top, and the letters are checked against the same numbers without a flip.
    world.engine().overlay().label({0, 0, 1280, 40}, "16.7 ms (60 fps)", style);
    Drawn d = draw(world);
    auto glyphs = d.glyphs();
    // The five letters of Drive come first, so the loop below starts at 5. The overlay's text has
    // 13 characters besides spaces, more than the 10 asked for.
    ASSERT_GT(glyphs.size(), 5u + 10u) << "the caption, then the overlay's letters";
    // The last quad of the list being a letter means that nothing is drawn over the overlay.
    EXPECT_EQ(d.list.glyphQuads.back(), d.list.quads.size() - 1);
    for (std::size_t i = 5; i < glyphs.size(); ++i) {
        EXPECT_TRUE(inside(glyphs[i].bounds(), {0, 0, 1280, 40}));
        EXPECT_EQ(glyphs[i].color, (Color{0, 1, 0, 1}));
        EXPECT_NEAR(glyphs[i].bounds().x, 640, 120) << "centred across the top";
    }
}

} // namespace
} // namespace hh::test
