/*
 * Draws the recorded run as a chart once the run ends and saves it as a PNG. A failure on the way
 * becomes one line on stderr and the exit code NotSaved.
 */
#include "app/ChartWriter.hpp"

#include "level/run/RunChart.hpp"
#include "level/run/RunRecorder.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/gl/PngFile.hpp"
#include "platform/scene/Scene.hpp"

#include <iostream>

namespace hh {

namespace {

/// The chart of the run the scene's recorder holds, as a PNG.
Status writeRunChart(Engine& engine, const std::filesystem::path& file) {
    Ref<RunRecorder> recorder = engine.scene().findComponent<RunRecorder>();
    // A recorder that holds no steps fails just as a missing one does, so an empty run writes no
    // file.
    if (!recorder || recorder->recording().steps.empty())
        return Status::failure("the scene '" + engine.activeSceneName() +
                               "' recorded no run (it has no RunRecorder)");
    const RunChart chart = RunChart::draw(recorder->recording(), 800, 450);
    return writePngFile(file, chart.width, chart.height, chart.rgba);
}

} // namespace

std::optional<ExitCode> ChartWriter::finish(Engine& engine) {
    if (Status written = writeRunChart(engine, file_); !written) {
        std::cerr << "hillhaul: --chart: " << written.error() << "\n";
        return ExitCode::NotSaved;
    }
    return {};
}

} // namespace hh
