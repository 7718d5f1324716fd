#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Routine.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"

#include <cstdint>
#include <string_view>

namespace hh {

/// The settings menu: shows the stored graphics and sound settings before its first frame,
/// and stores what the player chooses. Only the quality level takes effect at once; the rest
/// is applied when the next level starts.
///
/// The five on/off options are the states of the menu's toggles: each toggle calls its set
/// operation with its new state, and the option is saved at the end of that frame.
class Settings : public Component {
public:
    static constexpr std::string_view kType = "Settings";

    bool AmbientSound = false;  ///< ambient sound on/off ("AmbientSound")
    bool ShowFPS = false;       ///< frame-time overlay on/off ("ShowFPS")
    bool Bloom = false;         ///< bloom image effect on/off ("Bloom")
    bool amplifyColor = false;  ///< colour-grading option on/off ("AmplifyColor")
    bool fog = false;           ///< fog effect on/off ("Fog")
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
    void Set_AmbientSound(bool on);
    void SetFPS(bool on);
    void SetBloom(bool on);
    void SetAmplifyColor(bool on);
    void SetFog(bool on);

    Routine AmbiantSound_Save();
    Routine ShowFPS_Save();
    Routine Bloom_Save();
    Routine AmplifyColor_Save();
    Routine Fog_Save();

private:
    /// Waits for the end of the frame, then writes 3 or 0 for the option as it is then.
    Routine saveOption(const bool& option, std::string_view key);
    void showQuality(int level);
    void showResolution(int height);
};

} // namespace hh
