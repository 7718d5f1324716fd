#include "app/RunObservers.hpp"

#include "app/AttractRun.hpp"
#include "app/Autopilot.hpp"
#include "app/ChartWriter.hpp"
#include "platform/headless/FinalScreenshot.hpp"
#include "platform/headless/KeyScriptInput.hpp"
#include "platform/headless/RunOptions.hpp"
#include "platform/headless/ScreenshotEvery.hpp"
#include "platform/headless/SoundRecording.hpp"
#include "platform/headless/StatsReport.hpp"
#include "platform/headless/Tracer.hpp"
#include "platform/headless/UiScriptRunner.hpp"
#include "platform/headless/WatchPrinter.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace hh {

namespace {

/// What `made` holds, or (in `refused`) why it could not be made.
template <class T>
std::unique_ptr<T> take(Result<std::unique_ptr<T>> made, ExitCode code,
                        std::optional<RunRefusal>& refused) {
    if (made) return std::move(made.value());
    refused = RunRefusal{code, "hillhaul: " + made.error()};
    return nullptr;
}

} // namespace

std::variant<RunObserverList, RunRefusal> makeRunObservers(RunOptions& options,
                                                           const std::filesystem::path& assetsDir) {
    // Made in the order their options are checked: the attract demo's start, then the
    // scripts, then the pictures' folder.
    std::optional<RunRefusal> refused;
    std::unique_ptr<AttractRun> attract;
    if (!options.attractDir.empty()) {
        auto first = SceneLoader::sceneNameAt(assetsDir, 0);
        if (!first) return RunRefusal{ExitCode::SceneRefused, first.error()};
        options.scene = first.value();
        attract = take(AttractRun::make(options), ExitCode::PictureNotWritten, refused);
        if (refused) return *refused;
    }
    std::unique_ptr<KeyScriptInput> keys;
    if (!options.keys.empty())
        keys = take(KeyScriptInput::make(options.keys), ExitCode::WrongArguments, refused);
    if (refused) return *refused;
    auto ui = take(UiScriptRunner::make(options.ui), ExitCode::WrongArguments, refused);
    if (refused) return *refused;
    auto watches = take(WatchPrinter::make(options.watches), ExitCode::WrongArguments, refused);
    if (refused) return *refused;
    std::unique_ptr<ScreenshotEvery> every;
    if (options.screenshotEvery > 0)
        every = take(ScreenshotEvery::make(options.screenshotEvery, options.screenshotDir),
                     ExitCode::PictureNotWritten, refused);
    if (refused) return *refused;

    // The list's order is the order of the calls at each frame; the end runs backwards. So
    // the statistics time the frame before anything else runs after it, and report last; the
    // UI steps run before the demo's clicks; the key script gives the engine its input before
    // the autopilot takes it over; the autopilot's line comes before the last pictures.
    RunObserverList list;
    if (options.stats) list.push_back(std::make_unique<StatsReport>(options.width, options.height));
    if (!options.record.empty()) list.push_back(std::make_unique<SoundRecording>(options.record));
    if (!options.chart.empty()) list.push_back(std::make_unique<ChartWriter>(options.chart));
    if (!options.screenshot.empty())
        list.push_back(std::make_unique<FinalScreenshot>(options.screenshot, options.frames,
                                                         options.frameTime));
    if (every) list.push_back(std::move(every));
    list.push_back(std::move(ui));
    if (attract) list.push_back(std::move(attract));
    if (keys) list.push_back(std::move(keys));
    if (options.autodrive) list.push_back(std::make_unique<Autopilot>());
    if (!options.trace.empty()) list.push_back(std::make_unique<Tracer>(options.trace));
    list.push_back(std::move(watches));
    return list;
}

} // namespace hh
