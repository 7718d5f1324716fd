#pragma once

#include "level/ItemManager.hpp"
#include "level/run/RunRecording.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Image.hpp"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace hh {

/// Records the player's truck every physics step from the run's start to its outcome (its
/// pose, its parts' poses, speed, fuel, height and distance). At the outcome it draws the
/// end-of-run chart into `chartImage`, and when the run finished faster than the level's
/// saved ghost (or there is none) it saves the run as the new ghost (`GhostFile`).
class RunRecorder : public Component {
public:
    static constexpr std::string_view kType = "RunRecorder";
    /// Physics steps kept at most (30 minutes); a longer run keeps its first 30 minutes for
    /// the chart and the replay, and is not saved as a ghost.
    static constexpr std::size_t kMaxSteps = 30 * 60 * 50;

    Ref<ItemManager> manager;       ///< the level run; the scene's first when left empty
    Ref<Image> chartImage;          ///< where the chart is shown (the finish menu), optional
    std::int32_t chartWidth = 400;  ///< pixels of the chart picture
    std::int32_t chartHeight = 240; ///< pixels of the chart picture
    bool saveGhost = true;          ///< save a faster finished run as the level's ghost

    void describeFields(Fields& f) override;
    void onStart() override;
    void onPhysicsStep() override;

    /// The run so far (the whole run once `complete`).
    const RunRecording& recording() const { return run_; }
    /// True once the run has an outcome and its recording is closed.
    bool complete() const { return complete_; }
    /// The truck recorded and its parts, in the recording's order (empty before the start).
    const Ref<SceneObject>& truck() const { return truck_; }
    const std::vector<Ref<SceneObject>>& partObjects() const { return partObjects_; }
    /// Parts from this index on are towed (a hitched trailer outside the truck), posed in the
    /// truck's frame rather than as its children.
    std::size_t firstTowedPart() const { return firstTowed_; }
    /// The level's ghost file in the data folder, or empty when the store keeps no files.
    std::filesystem::path ghostFile() const;

private:
    void begin(SceneObject& truck);
    void sample();
    void addPart(SceneObject& source);
    RunPose partPose(std::size_t index) const;
    void close();
    void keepAsGhost();

    RunRecording run_;
    Ref<SceneObject> truck_;
    std::vector<Ref<SceneObject>> partObjects_;
    std::size_t firstTowed_ = 0;
    Vector3 lastPosition_;
    float distance_ = 0;
    bool complete_ = false;
};

} // namespace hh
