#pragma once

#include "app/RunObservers.hpp"
#include "platform/headless/PageFrameStats.hpp"
#include "platform/headless/RunOptions.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace hh {

class Autopilot;
class Engine;
struct EngineConfig;

/// What the page's address asks of the game (WebArguments): the start scene, the --ui,
/// --watch and --trace scripts, the autopilot and the frame statistics, run around each of
/// the browser's frames as a headless run's observers run around its frames.
class PageScripts {
public:
    /// Reads the page's address. A refused option is logged and shown on the page, and the
    /// game then runs as without options, from `startScene`.
    explicit PageScripts(const std::string& startScene);

    /// The scene to start at.
    const std::string& scene() const { return options_.scene; }
    /// Whether the levels show their on-screen controls: on a touch device or when the
    /// address asks for them, but not for the autopilot, which drives by the keys.
    bool touchControls(bool touchDevice) const {
        return (options_.touch || touchDevice) && !options_.autodrive;
    }
    /// Before the engine is made: the UI steps after input, the autopilot as the input.
    void configure(EngineConfig& config);
    /// The engine made from that config.
    void attach(Engine& engine);
    /// Around each browser frame's step of the window loop.
    void beforeStep();
    void afterStep(Engine& engine);

private:
    RunOptions options_;
    RunObserverList observers_;
    Autopilot* autopilot_ = nullptr; ///< one of the observers, with --autodrive
    bool resultPrinted_ = false;
    int frame_ = 0; ///< browser frames stepped
    std::optional<PageFrameStats> stats_;
    double stepStart_ = 0;                 ///< ms, the browser's clock
    std::optional<double> lastFrameStart_; ///< ms
};

/// Shows a note over the game on the page (the console has it too).
void showPageNotice(const std::string& text);

} // namespace hh
