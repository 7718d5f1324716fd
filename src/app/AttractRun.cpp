/*
 * Ties the attract demo to a run: sets up its folders, writes the frames the demo names as PNG
 * files, and turns failures into exit codes. A picture named after one frame is written after the
 * next, once that frame has run. An empty result from afterFrame or finish carries no exit code.
 */
#include "app/AttractRun.hpp"

#include "app/makeTemporaryFolder.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/headless/RunOptions.hpp"
#include "platform/render/gl/GlRenderer.hpp"

#include <iostream>
#include <system_error>

namespace hh {

Result<std::unique_ptr<AttractRun>> AttractRun::make(RunOptions& options) {
    using Out = Result<std::unique_ptr<AttractRun>>;
    std::error_code made;
    // A folder that is already there is no error.
    std::filesystem::create_directories(options.attractDir, made);
    if (made)
        return Out::failure("--attract: cannot make the folder '" + options.attractDir.string() +
                            "': " + made.message());
    std::filesystem::path progress;
    // Without a given data folder the run gets a temporary one. Otherwise progress stays empty,
    // which tells the destructor to leave the given folder alone.
    if (!options.dataDir) {
        auto folder = makeTemporaryFolder("hillhaul-attract-progress-");
        if (!folder) return Out::failure("--attract: " + folder.error());
        progress = folder.value();
        options.dataDir = progress;
    }
    std::cout << "screenshots: " << options.attractDir.string() << std::endl;
    return std::unique_ptr<AttractRun>(
        new AttractRun(options.attractDir, std::move(progress), options.frameTime));
}

AttractRun::~AttractRun() {
    std::error_code ignored;
    if (!progress_.empty()) std::filesystem::remove_all(progress_, ignored);
}

std::optional<ExitCode> AttractRun::afterFrame(Engine& engine, int) {
    // Comes before the demo's own afterFrame, which clears the name.
    if (const auto& file = demo_.nextShot()) {
        if (Status written = renderer_->writePng(*file); !written) {
            std::cerr << "hillhaul: --attract: " << written.error() << "\n";
            return ExitCode::PictureNotWritten;
        }
    }
    demo_.afterFrame(engine);
    if (!demo_.failure().empty()) {
        std::cout << demo_.failure() << "\n";
        return ExitCode::DemoStuck;
    }
    return {};
}

std::optional<ExitCode> AttractRun::finish(Engine& engine) {
    if (engine.quitRequested()) {
        // The run was ended before the demo (a stop signal): where it stopped is no finish.
        std::cout << "attract: ended before the finish, so no picture of it\n";
        return {};
    }
    // The picture of where the run ended.
    renderer_->setDrawing(true);
    // Drawing has to be on before this extra frame runs, since the picture written next is of it.
    engine.runFrame(frameTime_);
    if (Status written = renderer_->writePng(demo_.finalShot()); !written) {
        std::cerr << "hillhaul: --attract: " << written.error() << "\n";
        return ExitCode::PictureNotWritten;
    }
    return {};
}

} // namespace hh
