#pragma once

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Routine.hpp"

#include <string_view>

namespace hh {

/// In a level scene: applies the stored settings when the level starts — the ambient sound,
/// the overlay object, the main camera's view distance and bloom, and the fog effect.
class SettingsLoader : public Component {
public:
    static constexpr std::string_view kType = "SettingsLoader";

    Ref<AudioSource> AmbiantSound; ///< the level's ambient sound
    Ref<SceneObject> overlay;      ///< hidden unless "Overlay" is 3
    Ref<Camera> mainCamera;        ///< the camera to set up; unset: the scene's main camera
    Ref<SceneObject> fogParticle;  ///< the level's fog effect

    void describeFields(Fields& f) override;
    void onStart() override;

private:
    Routine apply();
};

} // namespace hh
