#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Routine.hpp"
#include "platform/ui/Label.hpp"
#include "splash/TextureVideo.hpp"

#include <string>
#include <string_view>

namespace hh {

/// A logo splash: makes its two labels transparent, fades them in over 1 s, holds them
/// until `fadingTime` has passed since the fade-in began, fades them out over 1 s and,
/// 1 s after that began, loads the scene `loadLevel`.
class SimpleSplashScreen : public Component {
public:
    static constexpr std::string_view kType = "SimpleSplashScreen";
    static constexpr float kFadeSeconds = 1;

    Ref<Label> splashText;    ///< first label faded in and out
    Ref<Label> splashText1;   ///< second label, faded with the first
    std::string loadLevel;    ///< the scene loaded at the end
    float fadingTime = 0;     ///< seconds from the start of the fade-in to that of the fade-out
    Ref<TextureVideo> videod; ///< held for the scene; nothing reads it

    void describeFields(Fields& f) override;
    void onStart() override;

    /// Both labels fade to fully opaque over 1 s of game time.
    void FadeIn();
    /// Both labels fade to fully transparent over 1 s of game time.
    void FadeOut();

private:
    Routine splash();
};

} // namespace hh
