#pragma once

#include "app/RunObservers.hpp"
#include "platform/headless/ExitCode.hpp"
#include "platform/headless/RunOptions.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneOverrides.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace hh {

class Engine;

/// A headless run of the game (`hillhaul --headless`, the attract demo): the engine on the
/// headless twins (or on the real devices, for the game's start scene where no window
/// opens), the scene the options name, and the observers they ask for, called around each
/// of a fixed number of frames of fixed length.
class Run {
public:
    /// Where the input comes from when no observer gives the engine one.
    enum class Input { Scripted, Devices };

    Run(RunOptions options, RunObserverList observers, Input input = Input::Scripted);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    /// Opens the backends, makes the engine and loads the scene, then runs the frames and
    /// the observers' ends; how the run ended (its message written).
    ExitCode run(ComponentRegistry registry, const std::filesystem::path& assetsDir);

private:
    /// None once the scene is loaded, else how the run ended.
    std::optional<ExitCode> start(ComponentRegistry registry,
                                  const std::filesystem::path& assetsDir);
    ExitCode runFrames();
    bool drawsFrame(int frame) const;

    RunOptions options_;
    Input input_;
    // Declared before the engine, so that they outlive it: the observers hold what the
    // engine's last calls may still reach (the attract demo's progress folder).
    RunObserverList observers_;
    SceneOverrides device_;          ///< how the scenes run here (--touch, --dev)
    GlRenderer* renderer_ = nullptr; ///< owned by the engine
    std::unique_ptr<Engine> engine_;
};

/// Runs the game headless as the command line asked (see Run), printing the engine log; a
/// run its options refuse says why and ends with its code.
ExitCode runHeadless(const RunOptions& options, ComponentRegistry registry,
                     const std::filesystem::path& assetsDir,
                     Run::Input input = Run::Input::Scripted);

} // namespace hh
