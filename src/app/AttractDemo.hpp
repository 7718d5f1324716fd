#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hh {

class Engine;

/// The attract demo of a headless run: goes down the road of a player's first run (the
/// splash, the main menu, the level list, the garage, the first level) by clicking the menu's
/// buttons by name once each screen is up and has settled, while the autopilot drives the
/// level the menus load; it names the frames worth keeping (each screen before its click, the
/// drive every few seconds, the end), which the run draws and writes into its folder.
class AttractDemo {
public:
    /// One screen of the road: in scene `scene`, once the active object named `click` is
    /// there (any time when `click` is empty), wait `settleFrames`, keep a picture named
    /// `shot`, then click `click`.
    struct Step {
        std::string scene;
        std::string click;
        std::string shot;
        int settleFrames = 45;
    };

    /// Frames a step may wait for its screen before the demo gives up.
    static constexpr int kGiveUpFrames = 60 * 60;
    /// Frames between two pictures of the drive (ten seconds of game time).
    static constexpr int kDriveShotFrames = 600;

    /// The road of a first run into the first level: splash, main menu, level list, garage
    /// (the second truck shown, then the first again), the level.
    static std::vector<Step> firstRun();

    explicit AttractDemo(std::filesystem::path dir, std::vector<Step> steps = firstRun());

    /// Right after the frame's input: the click that is due.
    void afterInput(Engine& engine);
    /// After the frame: moves down the road, and decides whether the next frame is kept.
    void afterFrame(Engine& engine);

    /// The file the next frame is to be written to, when it is kept (so it must be drawn).
    const std::optional<std::filesystem::path>& nextShot() const { return nextShot_; }
    /// The file for the picture of the end of the run.
    std::filesystem::path finalShot() const { return file("finish"); }
    /// Why the demo could not go on (a screen that never came), or empty.
    const std::string& failure() const { return failure_; }
    const std::filesystem::path& folder() const { return dir_; }

private:
    std::filesystem::path file(const std::string& what) const;

    std::filesystem::path dir_;
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    std::optional<std::uint64_t> readyAt_; ///< frame the step's screen was first seen
    std::uint64_t waitingSince_ = 0;       ///< frame the step began waiting
    std::optional<std::uint64_t> clickAt_; ///< frame whose input gets the step's click
    std::optional<std::filesystem::path> nextShot_;
    std::uint64_t lastDriveShot_ = 0;
    int shots_ = 0;
    std::string failure_;
};

} // namespace hh
