/*
 * Writes a picture of every K-th frame of a run. The folder is made before the object exists, the
 * renderer is taken over when the run opens, and a picture that fails to be written ends the hook
 * with an exit code.
 */
#include "platform/headless/ScreenshotEvery.hpp"

#include "platform/render/gl/GlRenderer.hpp"

#include <cstdio>
#include <iostream>
#include <system_error>

namespace hh {

Result<std::unique_ptr<ScreenshotEvery>> ScreenshotEvery::make(int every,
                                                               std::filesystem::path dir) {
    std::error_code made;
    // A folder that is already there is no error.
    std::filesystem::create_directories(dir, made);
    if (made)
        return Result<std::unique_ptr<ScreenshotEvery>>::failure(
            "--screenshot-every: cannot make the folder '" + dir.string() + "': " + made.message());
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ScreenshotEvery>(new ScreenshotEvery(every, std::move(dir)));
}

std::optional<ExitCode> ScreenshotEvery::afterFrame(Engine&, int frame) {
    if (!drawsFrame(frame)) return {};
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", frame);
    if (Status written = renderer_->writePng(dir_ / name); !written) {
        std::cerr << "hillhaul: --screenshot-every: " << written.error() << "\n";
        return ExitCode::PictureNotWritten;
    }
    return {};
}

} // namespace hh
