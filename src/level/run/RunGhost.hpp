#pragma once

#include "level/ItemManager.hpp"
#include "level/run/RunRecording.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/Component.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace hh {

/// The ghost of the level's best run: the look of the truck that drove it, in one tint, on
/// this object (meshes only: no body, colliders, sound or tag), following the recorded
/// poses in step with this run's clock: it starts with the run and stands while time is
/// frozen. A ghost file that cannot be read is named in one log line and left as it is.
/// It is drawn see-through after the opaque world ("Ghost" shader, transparent queue: tested
/// against the world's depth, writing none, so it never hides the player's truck), fading out
/// near the camera and while it overlaps the player's truck (at the start they share a place).
class RunGhost : public Component {
public:
    static constexpr std::string_view kType = "RunGhost";

    Ref<ItemManager> manager;              ///< the level run; the scene's first when left empty
    Color tint{0.55f, 0.85f, 1.0f, 0.45f}; ///< the ghost's colour, alpha its opacity
    float fadeNear = 1.5f;                 ///< metres from the eye where the ghost is gone
    float fadeFar = 6.0f;                  ///< metres from the eye from which it shows whole
    float separation = 5.0f; ///< metres from the player's truck from which it shows whole
    static constexpr int kQueue = 3000; ///< its render queue: blended, after the opaque world

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    /// Shows `run` as the ghost (the level's saved one is shown before the first frame).
    void show(RunRecording run);
    /// The recording shown, if any.
    const std::optional<RunRecording>& ghost() const { return run_; }

private:
    void place(double time);
    void fade();

    std::optional<RunRecording> run_;
    std::vector<Ref<SceneObject>> parts_;
    Ref<Material> paint_;
    Ref<SceneObject> player_;
};

} // namespace hh
