#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Routine.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"

#include <cstdint>
#include <string_view>

namespace hh {

/// The settings menu: shows the stored graphics and sound settings before its first frame,
/// and stores what the player chooses. Only the quality level takes effect at once; the rest
/// is applied when the next level starts.
///
/// The five on/off options are the menu's toggles: each toggle's change calls its set
/// operation, which saves the toggle's state at the end of that frame.
class Settings : public Component {
public:
    static constexpr std::string_view kType = "Settings";

    Ref<Toggle> AmbientSound;   ///< ambient sound on/off ("AmbientSound")
    Ref<Toggle> ShowFPS;        ///< frame-time overlay on/off ("ShowFPS")
    Ref<Toggle> Bloom;          ///< bloom image effect on/off ("Bloom")
    Ref<Toggle> amplifyColor;   ///< colour-grading option on/off ("AmplifyColor")
    Ref<Toggle> fog;            ///< fog effect on/off ("Fog")
    Ref<Label> resolutionState; ///< "506", "720P" or "1080P"
    Ref<Label> qualityState;    ///< "Fastest", "Good" or "Fantastic"
    Ref<Slider> viewDistance;   ///< view distance in scene units ("ViewDistance")

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Stores graphics quality level `id` and switches the engine to it now.
    void SetQualityLevel(std::int32_t id);
    /// Stores the screen height `id` (506, 720 or 1080), applied at the next level start.
    void SetResolution(std::int32_t id);
    /// Stores the slider's view distance.
    void SaveViewDistance();
    /// Each saves its toggle's state at the end of the frame (bound to the toggle's change).
    void Set_AmbientSound();
    void SetFPS();
    void SetBloom();
    void SetAmplifyColor();
    void SetFog();

    Routine AmbiantSound_Save();
    Routine ShowFPS_Save();
    Routine Bloom_Save();
    Routine AmplifyColor_Save();
    Routine Fog_Save();

private:
    /// Waits for the end of the frame, then writes 3 or 0 for the option as it is then.
    Routine saveOption(const Ref<Toggle>& option, std::string_view key);
    void showQuality(int level);
    void showResolution(int height);
};

} // namespace hh
