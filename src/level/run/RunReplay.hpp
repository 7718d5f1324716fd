#pragma once

#include "level/run/RunRecorder.hpp"
#include "level/run/RunRecording.hpp"
#include "platform/core/List.hpp"
#include "platform/core/Quaternion.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"

#include <string_view>

namespace hh {

/// Plays the last run back from its recording: the player's truck, held by its transform
/// (kinematic), retraces the recorded poses step by step, so the chase camera follows it;
/// the finish menu and the HUD make way for a small panel with the replayed clock, speed
/// and fuel. At the end of the recording, or on `Stop`, the truck is put back where it was
/// and the finish menu comes back.
class RunReplay : public Component {
public:
    static constexpr std::string_view kType = "RunReplay";
    /// Seconds the last pose is held before the finish menu comes back.
    static constexpr float kEndHold = 1;

    Ref<RunRecorder> recorder;    ///< the run recorded; the scene's first when left empty
    Ref<SceneObject> finishMenu;  ///< hidden while the replay plays
    Ref<SceneObject> failedMenu;  ///< the same after a failure
    List<Ref<SceneObject>> hud;   ///< the driving HUD's elements, hidden while it plays
    Ref<SceneObject> replayPanel; ///< shown while it plays (its button calls Stop)
    Ref<Label> replayText;        ///< the replayed clock, speed and fuel

    void describeFields(Fields& f) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;

    /// Plays the recorded run from its start (nothing without a finished recording).
    void Play();
    /// Ends the replay: the truck goes back, the finish menu comes back.
    void Stop();
    /// Whether a replay is playing, and where (run seconds).
    bool playing() const { return playing_; }
    double replayTime() const { return time_; }

private:
    void showAt(double time);

    bool playing_ = false;
    Ref<SceneObject> menu_; ///< the panel the replay was started from
    double time_ = 0;
    Vector3 savedPosition_;
    Quaternion savedRotation_;
    bool savedKinematic_ = false;
    float savedTimeScale_ = 1;
    int settleSteps_ = 0;
};

} // namespace hh
