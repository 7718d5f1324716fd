#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Routine.hpp"
#include "platform/video/VideoPlayer.hpp"

#include <string>
#include <string_view>

namespace hh {

/// A video splash: waits the length of its player's clip, rounded to whole seconds (a half
/// to the even neighbour), or a shorter configured time, then loads the scene `loadLevel`.
/// The player starts the video by its own settings.
class VideoSplashScreen : public Component {
public:
    static constexpr std::string_view kType = "VideoSplashScreen";

    Ref<VideoPlayer> video;           ///< the player whose clip is the splash video
    std::string loadLevel = "Garage"; ///< the scene loaded at the end
    double lengthy = 0;               ///< the clip's length in seconds, set at start
    int time = 0;                     ///< whole seconds waited before loading, set at start
    bool myToggle = false;            ///< caps the wait by `setVideoLength`
    int setVideoLength = 0;           ///< the cap in whole seconds

    void describeFields(Fields& f) override;
    void onStart() override;

    /// `seconds` rounded to the nearest whole number, a half to the even one (4.5 gives 4,
    /// 5.5 gives 6); limited to what an int holds.
    static int roundHalfEven(double seconds);

private:
    Routine splash();
};

} // namespace hh
