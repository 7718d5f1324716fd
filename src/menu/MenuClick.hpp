#pragma once

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// The menus' button click: buttons bind `Play` before their own operations. Its source
/// should ignore the time scale, so the click sounds while the game is paused.
class MenuClick : public Component {
public:
    static constexpr std::string_view kType = "MenuClick";

    Ref<AudioSource> source; ///< plays the click

    void describeFields(Fields& f) override;

    /// Plays the click from its start.
    void Play();
};

} // namespace hh
