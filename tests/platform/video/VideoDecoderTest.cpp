// Decoding pictures for a backend that shows a clip: by frame number, forward and back.
#include "platform/video/VideoDecoder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace hh::test {
namespace {

// Opens a small fixture clip and asks for its pictures by number, first, last, repeated and
// backwards, comparing raw pixel bytes. Both opening and fetching give a result that tests false
// on failure and then carries an error.
const std::filesystem::path kVideos =
    std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "video" / "videos";

TEST(VideoDecoder, GivesEachFramesPictureForwardAndBackAndNonePastTheEnd) {
    auto decoder = VideoDecoder::open(kVideos / "two-seconds.mp4");
    ASSERT_TRUE(decoder) << decoder.error();
    auto first = decoder->picture(0);
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first->width, 16);
    EXPECT_EQ(first->height, 16);
    // Four bytes a pixel make 1024 in all, and index 3 is the first pixel's alpha.
    EXPECT_EQ(first->rgba.size(), 16u * 16u * 4u);
    EXPECT_EQ(first->rgba[3], 255) << "opaque";

    auto last = decoder->picture(49);
    ASSERT_TRUE(last) << last.error();
    EXPECT_NE(last->rgba, first->rgba) << "the test pattern moves";
    // Asking for the same number twice must not move on to a later picture.
    auto again = decoder->picture(49);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->rgba, last->rgba);
    auto back = decoder->picture(0);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->rgba, first->rgba) << "going back starts again from the beginning";

    // The clip has 50 frames, numbered 0 to 49, so 50 is the first number past the end.
    EXPECT_FALSE(decoder->picture(50));
    EXPECT_FALSE(decoder->picture(-1));
}

TEST(VideoDecoder, RefusesWhatIsNotAVideo) {
    for (const char* name : {"none-such.mp4", "broken.mp4", "."})
        EXPECT_FALSE(VideoDecoder::open(kVideos / name)) << name;
}

} // namespace
} // namespace hh::test
