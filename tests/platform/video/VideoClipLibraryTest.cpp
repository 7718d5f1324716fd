// Clip facts come from the files themselves, once per file; a bad file is an empty clip.
#include "platform/video/VideoClipLibrary.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace hh::test {
namespace {

// Looks up real, damaged, absent and respelled clips below one fixture folder and compares the
// returned facts, the captured log and the library's read count. A lookup takes the folder and a
// relative clip path, and zeros in all its facts mean an empty clip. Each test builds its own
// library, so reads and messages remembered in one test cannot hide a repeat in another.
const std::filesystem::path kFixtures = std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "video";

TEST(VideoClipLibrary, ReadsLengthFramesAndRateFromTheFile) {
    struct Case {
        const char* clip;
        double length;
        int frames;
        double rate;
    };
    // Length is frames over rate: 50 / 25 = 2.0 s and 74 / 10 = 7.4 s.
    const Case cases[] = {
        {"videos/two-seconds.mp4", 2.0, 50, 25},
        {"videos/clip-7.4.mp4", 7.4, 74, 10},
        {"videos/clip-10.mp4", 10.0, 100, 10},
    };
    LogCapture log;
    VideoClipLibrary library;
    for (const Case& c : cases) {
        VideoInfo info = library.info(kFixtures, AssetPath{c.clip});
        EXPECT_NEAR(info.length, c.length, 1e-6) << c.clip;
        EXPECT_EQ(info.frameCount, c.frames) << c.clip;
        EXPECT_NEAR(info.frameRate, c.rate, 1e-9) << c.clip;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(VideoClipLibrary, AMissingOrUnreadableFileIsAnEmptyClipLoggedOnce) {
    // The third path is a folder, and the last reaches an existing clip by first climbing out of
    // the fixture folder, yet it must count as unreadable too.
    const char* const clips[] = {"videos/none-such.mp4", "videos/broken.mp4", "videos",
                                 "../video/videos/clip-10.mp4"};
    for (const char* clip : clips) {
        LogCapture log;
        VideoClipLibrary library;
        for (int i = 0; i < 3; ++i) {
            VideoInfo info = library.info(kFixtures, AssetPath{clip});
            EXPECT_EQ(info.length, 0.0) << clip;
            EXPECT_EQ(info.frameCount, 0) << clip;
            EXPECT_EQ(info.frameRate, 0.0) << clip;
        }
        EXPECT_EQ(log.count(std::string("Video clip '") + clip + "' cannot be read"), 1) << clip;
        // An upper bound, since a path may be turned down before any file is read.
        EXPECT_LE(library.filesRead(), 1) << "looked for at most once: " << clip;
    }
}

TEST(VideoClipLibrary, EachFileIsReadOnceWhateverItsSpelling) {
    VideoClipLibrary library;
    library.info(kFixtures, AssetPath{"videos/clip-7.5.mp4"});
    library.info(kFixtures, AssetPath{"videos/./clip-7.5.mp4"});
    // The root is respelled here, so neither argument's raw text can identify the file.
    library.info(kFixtures / "videos" / "..", AssetPath{"videos/clip-7.5.mp4"});
    EXPECT_EQ(library.filesRead(), 1);
    EXPECT_EQ(library.info(kFixtures, AssetPath{}).frameCount, 0) << "an empty path reads nothing";
    EXPECT_EQ(library.filesRead(), 1);
}

} // namespace
} // namespace hh::test
