#pragma once

#include "platform/core/Result.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

/// What `hillhaul` was asked to do by its command line (all but `prefs`).
struct RunOptions {
    bool help = false; ///< --help or -h: print the usage and do nothing else
    /// Runs with the headless twins; without it the game opens its window, where a window
    /// takes only `scene`/`sceneFile` (the start scene), the size, --gles and the data folder.
    bool headless = false;
    std::string scene;               ///< a scene of the scenes folder, by name
    std::filesystem::path sceneFile; ///< or a description file anywhere
    int frames = 600;                ///< frames to run headless
    float frameTime = 1.0f / 60.0f;  ///< real seconds per headless frame
    std::optional<std::filesystem::path> dataDir;
    std::string keys;  ///< key script, e.g. "30:H 60:E"
    std::string trace; ///< object (name or tag) to trace each second
    std::string ui;    ///< UI script, e.g. "30:click:RetryButton 90:call:Pause.Exit:MainMenu"
    std::vector<std::string> watches; ///< values to print when they change, e.g. "time.scale"

    /// --record FILE: writes the run's mixed sound to FILE (.ogg, .flac or .wav).
    std::filesystem::path record;
    /// Plays through the system's sound device (the game's own run); otherwise the mix is
    /// made in memory on the loopback device.
    bool speakers = false;

    /// --screenshot FILE.png: renders the last frame with OpenGL (offscreen) at `size`, in
    /// OpenGL ES 3.0 with --gles; without it a headless run makes no GL context.
    std::filesystem::path screenshot;
    /// --screenshot-every K DIR: draws every K-th frame offscreen and writes it as
    /// DIR/frame-NNNNN.png (NNNNN the frame's number from 1); 0: none.
    int screenshotEvery = 0;
    std::filesystem::path screenshotDir;
    /// --size WxH: the frames drawn headless, or the window's first size.
    int width = 1280, height = 720;
    bool gles = false; ///< --gles: OpenGL ES 3.0 rather than OpenGL 3.3 core

    /// --autodrive: the autopilot drives the scene's course (AutoDriver), for at most
    /// `frames`, which default to kAutodriveFrames (ten minutes) with it.
    bool autodrive = false;
    static constexpr int kAutodriveFrames = 60 * 60 * 10;
    /// Frames the attract demo adds to those for its way through the splash and the menus.
    static constexpr int kAttractMenuFrames = 60 * 60;

    /// --attract DIR: the attract demo (AttractDemo): a headless run from the build list's
    /// first scene that clicks through the menus into the first level, where the autopilot
    /// drives to the finish, writing pictures of the way into DIR (made). It plays on a fresh
    /// progress store of its own unless --data-dir names one.
    std::filesystem::path attractDir;

    /// --stats: prints at the end the startup to the first frame by stage, the frame times
    /// (median and 95th percentile, split into logic and drawing), the draw calls and
    /// triangles a frame, and the peak memory; with --screenshot every frame is drawn.
    bool stats = false;

    /// --chart FILE.png: writes the run's chart (RunChart: speed, fuel and height over the
    /// distance driven) at the end of the run; its folder is checked before the run.
    std::filesystem::path chart;

    /// --touch: the scenes run as on a touch screen (touchScreenOverrides): the levels' on-screen
    /// controls are shown and driven by the pointer; the browser sets it on touch devices.
    bool touch = false;

    /// --dev: a developer's run: the main menu's developer keys work (H erases all progress,
    /// E adds coins). Players' runs, the window without it and the browser, never have them.
    bool dev = false;

    /// Reads the arguments after the program name (see Arguments for the rules); a wrong one
    /// gives a message naming it.
    static Result<RunOptions> parse(const std::vector<std::string>& args);
    /// Every option `parse` takes, by name with its dashes (--help and -h aside).
    static std::vector<std::string_view> optionNames();
};

/// The usage text, printed for --help and for wrong arguments.
extern const char* const kUsage;

} // namespace hh
