#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/AssetPath.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// A flip-book on a surface: every frame it puts the picture the game clock selects (at
/// `framesPerSecond`, looping over `frames`) on its renderer's own copy of the material.
/// Tied to game time since the start, so it stands still while the time scale is 0. With
/// no frames it leaves the surface as it is (logged once).
class TextureVideo : public Component {
public:
    static constexpr std::string_view kType = "TextureVideo";
    static constexpr std::string_view kNoFramesLogLine = "TextureVideo: no frames to show on '";

    List<AssetPath> frames;         ///< the pictures, in order
    float framesPerSecond = 10;     ///< playback rate
    Ref<MeshRenderer> meshRenderer; ///< found on the same object before the first frame

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    /// Which entry of `frames` game time `seconds` selects; -1 when there is none to show
    /// (no frames, or a rate that gives no number).
    int frameAt(double seconds) const;

private:
    bool reportedEmpty_ = false;
};

} // namespace hh
