#pragma once

#include "platform/core/Ref.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// The sky a camera on the same object clears to, when it clears to a sky: a material.
class Skybox : public Component {
public:
    static constexpr std::string_view kType = "Skybox";

    Ref<Material> material; ///< the sky's material; empty: the renderer's own sky

    void describeFields(Fields& f) override;
};

} // namespace hh
