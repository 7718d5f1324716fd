#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Slider.hpp"

#include <string_view>

namespace hh {

/// The settings menu's two volume sliders, master and effects (0..1): before its first frame
/// it shows the saved volumes on them; each slider's change (bound to the save operations)
/// stores its volume and applies it to the mix at once.
class VolumeSettings : public Component {
public:
    static constexpr std::string_view kType = "VolumeSettings";

    Ref<Slider> masterVolume;  ///< the whole mix
    Ref<Slider> effectsVolume; ///< every sound but the user interface's

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Stores and applies the master slider's value.
    void SaveMasterVolume();
    /// Stores and applies the effects slider's value.
    void SaveEffectsVolume();
};

} // namespace hh
