// The log's collapsing of repeated lines.
#include "platform/core/Log.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <regex>
#include <string>

namespace hh::test {
namespace {

// Drives the shared Log through simulated frames and reads what it really wrote from a LogCapture.
// A frame is any number of write() calls followed by endFrame(), which moves the log's clock. One
// test adds up the counts that reportedCount() finds in the output and holds them against the
// number of writes; the other pins down the exact frame at which a line stops counting as a
// repeat.
constexpr std::uint64_t kWindow = Log::kRepeatWindowFrames;

// The number of held-back repeats a count line reports, or -1 when the line is no count line.
long reportedCount(const std::string& logged, const std::string& line) {
    static const std::regex count(R"( \(repeated (\d+) times\)$)");
    std::smatch m;
    // Needs both the line at the very start and the count at the very end: "stalled (repeated 1
    // times)" gives 1, plain "stalled" gives -1.
    if (logged.rfind(line, 0) != 0 || !std::regex_search(logged, m, count)) return -1;
    // Stays -1 if the digits do not fit a long, so the caller's check for a positive count fails.
    long n = -1;
    const std::string digits = m[1];
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return n;
}

TEST(Log, ALineThatComesEveryFewFramesIsWrittenOnceAndCounted) {
    struct Case {
        const char* name;
        std::uint64_t every; ///< frames from one line to the next
        std::uint64_t frames;
    };
    const Case cases[] = {
        {"every frame", 1, 20000},
        {"every second frame", 2, 20000},
        {"just inside the window", kWindow, 20 * kWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Log& l = Log::instance();
        long comes = 0;
        for (std::uint64_t frame = 0; frame < c.frames; ++frame) {
            if (frame % c.every == 0) {
                l.write("wheel missing");
                ++comes;
            }
            l.endFrame();
        }
        // Brings out the repeats held back since the last count line; without it the sum below
        // would fall short.
        l.flush();

        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines()[0], "wheel missing");
        long held = 0;
        for (std::size_t i = 1; i < log.lines().size(); ++i) {
            const long n = reportedCount(log.lines()[i], "wheel missing");
            // After the first line only count lines may follow. A second plain copy gives -1 and
            // stops the test here.
            ASSERT_GT(n, 0) << log.lines()[i];
            held += n;
        }
        // The first write came out in full, so 20000 frames with a line in every second one make
        // 10000 writes and 9999 repeats.
        EXPECT_EQ(held, comes - 1) << "every line held back is counted once";
        // A count line once a report period, not one line per repeat.
        EXPECT_LE(log.lines().size(), 2 + c.frames / Log::kRepeatReportFrames);
    }
}

TEST(Log, ALineGoneForAWholeWindowGetsItsCountAndIsWrittenAfresh) {
    LogCapture log;
    Log& l = Log::instance();
    l.write("stalled");
    l.endFrame();
    l.write("stalled");
    l.write("other");
    // The repeat came one frame after the first write, and the window runs from that repeat.
    // Exactly kWindow frames later it is still open; one more endFrame() closes it.
    for (std::uint64_t i = 0; i < kWindow; ++i)
        l.endFrame();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"stalled", "other"}))
        << "still within the window: held back, nothing reported yet";
    l.endFrame();
    l.write("stalled");
    // The count comes before the fresh line, and "other", which was never repeated, gets none.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"stalled", "other",
                                                     "stalled (repeated 1 times)", "stalled"}));
}

} // namespace
} // namespace hh::test
