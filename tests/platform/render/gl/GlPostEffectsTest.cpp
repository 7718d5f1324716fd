// The camera's effects as the GL renderer applies them: bloom makes what is brighter than
// its threshold glow into its neighbourhood, colour grading shifts pixels as set, and a
// camera whose effects are off or neutral draws exactly what it would without them.
#include "platform/render/gl/GlPostEffects.hpp"

#include "support/GlFrameFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace hh {
namespace {

using test::box;
using test::GlFrameFixture;
using test::greenGroundScene;

// A glaring white box (lit far above white) and a grey one, left and right of centre.
std::string litBoxes() {
    return test::box("glare", "[-2.5, 2, 0]", 1.2f, "[4, 4, 4, 1]") +
           test::box("grey", "[2.5, 2, 0]", 2.0f, "[0.35, 0.35, 0.35, 1]");
}

std::string bloom(const std::string& fields, bool enabled = true) {
    return R"(, {"type": "BloomEffect", "enabled": )" + std::string(enabled ? "true" : "false") +
           R"(, "fields": {)" + fields + "}}";
}

std::string grading(const std::string& fields) {
    return R"(, {"type": "ColorGrading", "fields": {)" + fields + "}}";
}

class GlPostEffectsTest : public GlFrameFixture {};

TEST_P(GlPostEffectsTest, EffectsThatAreOffOrNeutralLeaveTheFrameUnchangedBitForBit) {
    const auto plain = frame(greenGroundScene(litBoxes()));
    for (const std::string& camera :
         {bloom(R"("intensity": 2, "threshold": 0.5)", false), bloom(R"("intensity": 0)"),
          grading(""), grading(R"("tint": [1, 1, 1, 1], "saturation": 1, "contrast": 1)")}) {
        SCOPED_TRACE(camera);
        EXPECT_TRUE(frame(greenGroundScene(litBoxes(), camera)) == plain);
    }
}

TEST_P(GlPostEffectsTest, BloomBrightensTheNeighbourhoodOfABrightObjectAndLittleElse) {
    const auto plain = frame(greenGroundScene(litBoxes()));
    const auto bloomed =
        frame(greenGroundScene(litBoxes(), bloom(R"("intensity": 1, "threshold": 1)")));
    // The glaring box spans about x 24..37 at the middle row; look just outside it.
    const int y = kHeight / 2;
    int brighter = 0;
    for (int x : {19, 20, 21, 40, 41, 42}) {
        const Pixel a = at(plain, x, y), b = at(bloomed, x, y);
        brighter += b.sum() > a.sum() + 15;
    }
    EXPECT_GE(brighter, 5);
    // Far from it, nothing above the threshold: sky and ground as they were, near enough.
    for (auto [x, y2] : {std::pair{kWidth - 1, 0}, {kWidth - 1, kHeight - 1}}) {
        const Pixel a = at(plain, x, y2), b = at(bloomed, x, y2);
        EXPECT_NEAR(a.sum(), b.sum(), 6) << x << "," << y2;
    }
    // A lower threshold lets more glow; a stronger intensity too.
    const auto more =
        frame(greenGroundScene(litBoxes(), bloom(R"("intensity": 3, "threshold": 0.9)")));
    EXPECT_GT(at(more, 20, y).sum(), at(bloomed, 20, y).sum());
}

TEST_P(GlPostEffectsTest, GradingShiftsAGreyPatchAsItIsSet) {
    const auto plain = frame(greenGroundScene(litBoxes()));
    const int x = 3 * kWidth / 4 - 4, y = kHeight / 2; // on the grey box
    const Pixel grey = at(plain, x, y);
    // The lit grey leans to the blue of the sky light; the expectation starts from it.
    ASSERT_TRUE(grey.sum() > 120 && grey.sum() < 600);
    struct Case {
        const char* fields;
        float tint[3], saturation, contrast;
    };
    for (const Case& c : {Case{R"("tint": [1, 0.5, 0.25, 1])", {1, 0.5f, 0.25f}, 1, 1},
                          Case{R"("contrast": 2)", {1, 1, 1}, 1, 2},
                          Case{R"("tint": [1, 0.6, 0.6, 1], "saturation": 2, "contrast": 1.5)",
                               {1, 0.6f, 0.6f},
                               2,
                               1.5f}}) {
        SCOPED_TRACE(c.fields);
        const Pixel graded = at(frame(greenGroundScene(litBoxes(), grading(c.fields))), x, y);
        float v[3];
        for (int i = 0; i < 3; ++i)
            v[i] = static_cast<float>(i == 0 ? grey.r : i == 1 ? grey.g : grey.b) / 255 * c.tint[i];
        const float luminance = 0.2126f * v[0] + 0.7152f * v[1] + 0.0722f * v[2];
        int expected[3];
        for (int i = 0; i < 3; ++i) {
            float s = luminance + (v[i] - luminance) * c.saturation;
            s = std::clamp((s - 0.5f) * c.contrast + 0.5f, 0.0f, 1.0f);
            expected[i] = static_cast<int>(std::lround(s * 255));
        }
        EXPECT_NEAR(graded.r, expected[0], 2);
        EXPECT_NEAR(graded.g, expected[1], 2);
        EXPECT_NEAR(graded.b, expected[2], 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlPostEffectsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

} // namespace
} // namespace hh
