// The game's window on a real X display (an Xvfb server of the test's own): the menu drawn
// into it and shown, the screen telling what the window really is, and the game's
// resolution requests carried out.
#include "app/TerrainViews.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/render/gl/GlRenderer.hpp"
#include "support/Pixel.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Starts a private X server when the Xvfb program can be found, otherwise uses the display already
// there, and runs the engine against a real window on it. The fixture points DISPLAY at the server
// before the test body opens the renderer, and puts the old value back afterwards. The test then
// steps the engine, first with the menu's own full screen request and then with a windowed one,
// and compares three views of the result: the engine's screen, the window's drawable size and the
// pixels read back. It runs once per context kind, desktop GL and GLES.
extern char** environ;

namespace hh::test {
namespace {

/// The program's path when it is on PATH.
std::optional<std::filesystem::path> onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    // The bound is <= so that an empty last entry still gets its turn. With "/a:/b" (size 5) start
    // goes 0, 3, 6: the entries end at 2 and 5, and 6 stops the loop.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

/// An Xvfb server on a display it picks itself, 1280 x 720, ended with this object.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& xvfb) {
        int fds[2];
        // Leaving here keeps pid_ at -1 and the name empty, which the fixture reads as a failed
        // start and the destructor as nothing to end.
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {xvfb.string(), "-displayfd", fd,    "-screen", "0",
                                         "1280x720x24", "-nolisten",  "tcp", "-noreset"};
        // These pointers lead into the strings of args, so args must stay alive and unchanged
        // until the spawn has returned.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // The child drops only the read end. It inherits the write end under the same number,
        // which is what makes the number passed after -displayfd valid there.
        posix_spawn_file_actions_addclose(&files, fds[0]);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        // With our copy of the write end closed, a server that dies early gives end of file at
        // once; left open, it would cost the whole poll timeout.
        close(fds[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // The 30 seconds apply to each byte, not to the whole number. A server writing "5" and a
        // newline yields the name ":5"; a timeout or end of file before any digit leaves it empty.
        while (pid_ > 0 && poll(&p, 1, 30000) == 1) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() {
        // kill with -1 or 0 would signal many processes rather than one, so a server that never
        // started must not get that far.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Waiting reaps the child and holds the destructor until the server is really gone.
        waitpid(pid_, nullptr, 0);
    }
    // A copy would signal and wait for the same process a second time.
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// The display's name (":N"); empty when the server did not start.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

class WindowTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Saved before anything changes it; the optional keeps an unset variable apart from an
        // empty one.
        if (const char* d = std::getenv("DISPLAY")) oldDisplay_ = d;
        auto xvfb = onPath("Xvfb");
        if (!xvfb) {
            if (oldDisplay_) return; // the display this runs on
            GTEST_SKIP() << "neither Xvfb (scripts/bootstrap installs it) nor a display";
        }
        display_.emplace(*xvfb);
        ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
        setenv("DISPLAY", display_->name().c_str(), 1);
    }
    void TearDown() override {
        // The test's engine and window are locals, already gone by now, while the server lives on
        // until the fixture itself is destroyed.
        if (oldDisplay_)
            setenv("DISPLAY", oldDisplay_->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

    std::optional<std::string> oldDisplay_;
    std::optional<VirtualDisplay> display_;
};

TEST_P(WindowTest, TheMenuIsDrawnIntoTheWindowThatTheScreenDescribes) {
    GlRenderer::Options options;
    options.width = 640;
    options.height = 360;
    options.gles = GetParam();
    options.shadersDir = std::filesystem::path(HILLHAUL_ASSETS_DIR) / "shaders";
    options.window = true;
    auto opened = GlRenderer::open(options);
    ASSERT_TRUE(opened) << opened.error();
    // The reference outlives the move into config below, since that hands over ownership and
    // leaves the renderer where it is. It is good for as long as the engine lives.
    GlRenderer& renderer = *opened.value();
    ASSERT_TRUE(renderer.window());
    renderer.setKeepFrames(true);
    auto input = SdlInput::open({});
    ASSERT_TRUE(input) << input.error();

    EngineConfig config;
    config.assetsDir = HILLHAUL_ASSETS_DIR;
    config.renderer = std::move(opened.value());
    config.input = std::move(input.value());
    config.addToRenderFrame = addTerrainViews;
    Engine engine(std::move(config), registerAllComponents());
    ASSERT_TRUE(engine.loadSceneNow("MainMenu"));
    const auto screenIsTheWindow = [&] {
        const GlWindow::Size drawable = renderer.window()->drawableSize();
        EXPECT_EQ(engine.screen().width, drawable.width);
        EXPECT_EQ(engine.screen().height, drawable.height);
        EXPECT_EQ(engine.screen().fullScreen, renderer.window()->fullScreen());
        EXPECT_FALSE(engine.screen().pending);
    };

    // The menu asks for full screen when it is made: the desktop's, all of this display.
    engine.step(10);
    EXPECT_TRUE(engine.screen().fullScreen);
    screenIsTheWindow();
    std::vector<std::uint8_t> rgba = renderer.pixels();
    const int w = renderer.width(), h = renderer.height();
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(w) * h * 4);
    const auto at = [&](int x, int y) { return pixelAt(rgba, w, x, y); };
    int lit = 0, seen = 0;
    // Samples a coarse grid: at 1280 x 720 the steps are 80 and 45, giving 16 x 16 = 256 points,
    // of which more than 128 must be lit. A frame under 16 pixels either way would make a step
    // zero and the loop endless.
    for (int y = 0; y < h; y += h / 16)
        for (int x = 0; x < w; x += w / 16, ++seen)
            if (const Pixel p = at(x, y); p.r + p.g + p.b > 60) ++lit;
    EXPECT_GT(lit, seen / 2) << "most of the frame is more than black";
    const Pixel sky = at(w / 2, 2);
    EXPECT_TRUE(sky.b > sky.r && sky.b > 150)
        << "sky at the top: " << sky.r << "," << sky.g << "," << sky.b;

    // A windowed request resizes the window; the frames follow it.
    engine.screen().requestResolution(800, 450, false);
    engine.step(10);
    EXPECT_FALSE(engine.screen().fullScreen);
    EXPECT_EQ(engine.screen().width, 800);
    EXPECT_EQ(engine.screen().height, 450);
    screenIsTheWindow();
    EXPECT_EQ(renderer.width(), 800);
    EXPECT_EQ(renderer.pixels().size(), std::size_t{800} * 450 * 4);
}

INSTANTIATE_TEST_SUITE_P(Contexts, WindowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "GLES30" : "GL33";
                         });

} // namespace
} // namespace hh::test
