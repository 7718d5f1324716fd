// Ctrl+C, SIGTERM and SIGHUP sent to a running program: every kind of headless run ends
// within a frame, writes what its end writes (the last picture, the chart, the recording,
// the statistics, the attract demo's own progress folder removed) and exits 128 + the
// signal's number; a signal the program was started ignoring stays ignored.
#include "support/PngImage.hpp"
#include "support/StartedProgram.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hh::test {
namespace {

/// Generous: the run ends within a frame, but a busy machine may take long to draw one.
constexpr double kEndsWithin = 60;

std::string at(const TempFolder& folder, const char* name) {
    return (folder.path() / name).string();
}

TEST(StopSignal, EndsADrawingRunWithItsLastPictureWritten) {
    struct Case {
        int signal;
        int code;
        const char* name;
    };
    for (const Case& c : {Case{SIGINT, 130, "SIGINT"}, Case{SIGTERM, 143, "SIGTERM"}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // Pictures every 20 frames show that frames are being drawn; the run would go on
        // for hours.
        StartedProgram run({"--headless", "--scene", "TestCourse", "--frames", "10000000", "--size",
                            "160x90", "--screenshot", at(folder, "last.png"), "--screenshot-every",
                            "20", at(folder, "every")},
                           at(folder, "data"), folder.path().string());
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.waitForFile(folder.path() / "every" / "frame-00040.png", kEndsWithin))
            << run.output();
        run.signal(c.signal);
        EXPECT_EQ(run.waitForEnd(kEndsWithin), c.code) << run.output();
        EXPECT_NE(run.output().find(std::string(c.name) + ": the run ends at frame"),
                  std::string::npos)
            << run.output();
        const PngImage last = PngImage::load(folder.path() / "last.png");
        EXPECT_EQ(last.width, 160) << run.output();
        EXPECT_EQ(last.height, 90);
    }
}

TEST(StopSignal, EndsAnAutodriveWithItsChartRecordingAndStatistics) {
    TempFolder folder;
    StartedProgram run({"--headless", "--scene", "Level1", "--autodrive", "--frames", "10000000",
                        "--chart", at(folder, "chart.png"), "--record", at(folder, "sound.wav"),
                        "--stats", "--size", "160x90", "--screenshot-every", "20",
                        at(folder, "every")},
                       at(folder, "data"), folder.path().string());
    ASSERT_TRUE(run.started());
    // Well on the way: the drive is recorded.
    ASSERT_TRUE(run.waitForFile(folder.path() / "every" / "frame-00400.png", kEndsWithin))
        << run.output();
    run.signal(SIGHUP);
    EXPECT_EQ(run.waitForEnd(kEndsWithin), 129) << run.output();
    EXPECT_EQ(PngImage::load(folder.path() / "chart.png").width, 800) << run.output();
    EXPECT_GT(std::filesystem::file_size(folder.path() / "sound.wav"), 44u);
    EXPECT_NE(run.output().find("stats: startup"), std::string::npos) << run.output();
    EXPECT_NE(run.output().find("result: "), std::string::npos) << run.output();
}

TEST(StopSignal, EndsTheAttractDemoInItsMenusRemovingItsOwnProgress) {
    TempFolder folder;
    StartedProgram run({"--attract", at(folder, "shots"), "--size", "160x90"}, at(folder, "data"),
                       folder.path().string());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitForFile(folder.path() / "shots" / "02-main-menu.png", kEndsWithin))
        << run.output();
    run.signal(SIGTERM);
    EXPECT_EQ(run.waitForEnd(kEndsWithin), 143) << run.output();
    EXPECT_NE(run.output().find("attract: ended before the finish"), std::string::npos)
        << run.output();
    // Its pictures stay; the progress store it played on (under TMPDIR) is gone.
    EXPECT_TRUE(PngImage::load(folder.path() / "shots" / "01-splash.png")) << run.output();
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("hillhaul-attract-progress-"),
                  std::string::npos)
            << entry.path();
}

TEST(StopSignal, AHangupTheProgramWasStartedIgnoringIsIgnored) {
    TempFolder folder;
    // nohup starts it with SIGHUP ignored: the run plays all its frames and ends as usual.
    StartedProgram run({"--headless", "--scene", "TestCourse", "--frames", "400", "--size",
                        "160x90", "--screenshot-every", "20", at(folder, "every")},
                       at(folder, "data"), folder.path().string(), "nohup");
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitForFile(folder.path() / "every" / "frame-00020.png", kEndsWithin))
        << run.output();
    run.signal(SIGHUP);
    EXPECT_EQ(run.waitForEnd(kEndsWithin), 0) << run.output();
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "every" / "frame-00400.png"))
        << run.output();
}

} // namespace
} // namespace hh::test
