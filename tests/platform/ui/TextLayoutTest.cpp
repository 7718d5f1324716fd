// Text measurement and layout with the game's font: widths grow with the text, lines break
// at word gaps to fit, blocks sit where their anchor says and are cut at their box; the
// library keeps the atlases asked for last.
#include "platform/ui/font/TextLayout.hpp"
#include "platform/ui/font/FontLibrary.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace hh {
namespace {

const GlyphAtlas& sans(int size) {
    const auto file = std::filesystem::path(HILLHAUL_ASSETS_DIR) / "fonts" / "DejaVuSans.ttf";
    const GlyphAtlas* atlas = FontLibrary::shared().atlas(file, size);
    if (!atlas) throw std::runtime_error("the game's font is missing");
    return *atlas;
}

TEST(TextLayout, WiderTextMeasuresWiderAndBiggerTextBigger) {
    TextLayout text(sans(24), 24);
    const std::pair<const char*, const char*> narrowerFirst[] = {
        {"il", "WM"}, {"Level", "Level 1"}, {"1", "15"}, {"", "."}};
    for (auto [narrow, wide] : narrowerFirst)
        EXPECT_LT(text.measure(narrow).x, text.measure(wide).x) << narrow << " / " << wide;
    EXPECT_GT(TextLayout(sans(48), 48).measure("Garage").x, 1.8f * text.measure("Garage").x);
    // A size above the largest atlas scales that one.
    TextLayout huge(sans(400), 400);
    EXPECT_NEAR(huge.measure("Garage").x, 400.0f / 24 * text.measure("Garage").x, 40);
    EXPECT_NEAR(text.measure("one\ntwo\nthree").y, 3 * text.lineHeight(), 1e-3f);
}

TEST(TextLayout, LinesBreakAtWordGapsToFitTheWidth) {
    TextLayout text(sans(20), 20);
    const char* sentence = "Take the truck over the hill and through the swamp to the finish.";
    const float oneLine = text.measure(sentence).x;
    for (float width : {oneLine + 1, oneLine / 2, 120.0f}) {
        SCOPED_TRACE(width);
        auto lines = text.lines(sentence, width);
        EXPECT_EQ(lines.size() == 1, width > oneLine);
        std::u32string joined;
        for (const auto& line : lines) {
            EXPECT_LE(text.width(line), width);
            EXPECT_FALSE(line.empty());
            joined += (joined.empty() ? U"" : U" ") + line;
        }
        EXPECT_EQ(joined, TextLayout::decode(sentence)) << "no letter lost, gaps kept";
    }
    // A word longer than the line is broken between letters; newlines always break.
    auto broken = text.lines("Supercalifragilistic", 50);
    EXPECT_GT(broken.size(), 2u);
    for (const auto& line : broken)
        EXPECT_LE(text.width(line), 50);
    EXPECT_EQ(text.lines("Level\nComplete", 1000).size(), 2u);
    EXPECT_EQ(text.lines("", 100).size(), 1u);
}

TEST(TextLayout, TheBlockSitsByItsAnchorAndIsCutAtItsBox) {
    TextLayout text(sans(20), 20);
    const UiDrawList::Rect box{100, 50, 300, 100};
    auto extent = [&](TextAnchor anchor, const char* s) {
        auto quads = text.layOut(s, box, anchor, true);
        UiDrawList::Rect r{1e9f, 1e9f, 0, 0};
        float right = -1e9f, bottom = -1e9f;
        for (const auto& q : quads) {
            r.x = std::min(r.x, q.x0);
            r.y = std::min(r.y, q.y0);
            right = std::max(right, q.x1);
            bottom = std::max(bottom, q.y1);
        }
        r.width = right - r.x;
        r.height = bottom - r.y;
        return r;
    };
    const auto left = extent(TextAnchor::UpperLeft, "Fuel");
    const auto centre = extent(TextAnchor::MiddleCenter, "Fuel");
    const auto right = extent(TextAnchor::LowerRight, "Fuel");
    EXPECT_NEAR(left.x, 100, 3);
    EXPECT_NEAR(left.y, 50, 8);
    EXPECT_NEAR(centre.x + centre.width / 2, 250, 3);
    EXPECT_NEAR(centre.y + centre.height / 2, 100, 6);
    EXPECT_NEAR(right.x + right.width, 400, 3);
    EXPECT_NEAR(right.y + right.height, 150, 8);
    // Far too much text: every quad stays inside the box, the cut ones with their atlas
    // coordinates cut alike.
    std::string lots;
    for (int i = 0; i < 60; ++i)
        lots += "coins ";
    auto quads = text.layOut(lots, box, TextAnchor::UpperLeft, true);
    ASSERT_FALSE(quads.empty());
    bool someCut = false;
    for (const auto& q : quads) {
        EXPECT_GE(q.x0, box.x);
        EXPECT_GE(q.y0, box.y);
        EXPECT_LE(q.x1, box.right());
        EXPECT_LE(q.y1, box.bottom());
        EXPECT_LE(q.u0, q.u1);
        EXPECT_LE(q.v0, q.v1);
        if (q.y1 == box.bottom()) someCut = true;
    }
    EXPECT_TRUE(someCut) << "the last line showing is cut at the bottom edge";
    EXPECT_TRUE(text.layOut("Fuel", {0, 0, 0, 10}, TextAnchor::UpperLeft, true).empty());
}

TEST(TextLayout, Utf8DecodesToCodePointsAndBadBytesToReplacements) {
    EXPECT_EQ(TextLayout::decode("Gr\xc3\xbcn \xe2\x82\xac"), U"Gr\u00fcn \u20ac");
    EXPECT_EQ(TextLayout::decode("a\xff"
                                 "b\xc3"),
              U"a\uFFFDb\uFFFD");
    TextLayout text(sans(20), 20);
    EXPECT_GT(text.measure("\xe2\x82\xac").x, 0) << "the euro sign is baked";
    EXPECT_EQ(text.measure("\xe4\xb8\xad").x, text.measure("?").x) << "what is not drawn as '?'";
}

TEST(FontLibrary, ASweepThroughManySizesKeepsFewAtlasesAndTheOnesInUse) {
    // As a window dragged through many UI scales asks: a new size each time, and the
    // size of a label shown all along between them.
    FontLibrary& library = FontLibrary::shared();
    const GlyphAtlas* shown = &sans(26);
    const std::shared_ptr<const UiBitmap> drawn = sans(13).bitmap(); // held by a draw list
    for (int size = 1; size <= FontLibrary::kKeptAtlases + 20; ++size) {
        sans(size);
        EXPECT_EQ(&sans(26), shown) << "asked for at " << size;
        EXPECT_LE(library.atlasCount(), FontLibrary::kKeptAtlases);
    }
    EXPECT_EQ(drawn->width * drawn->height, static_cast<int>(drawn->alpha.size()))
        << "a bitmap outlives its atlas while it is drawn";
    EXPECT_NE(sans(13).bitmap(), drawn) << "one not asked for since was dropped and baked anew";
}

} // namespace
} // namespace hh
