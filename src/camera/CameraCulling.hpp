#pragma once

#include "platform/render/Camera.hpp"
#include "platform/scene/Component.hpp"

#include <array>
#include <string_view>

namespace hh {

/// Sets its camera's far clipping distance and the cull distances of up to four layers
/// (every other layer gets the far distance).
class CameraCulling : public Component {
public:
    static constexpr std::string_view kType = "CameraCulling";

    float defaultDistance = 1000; ///< far clipping and unlisted layers' distance, scene units
    int LayerID1 = 0;             ///< a render layer, 0..31
    float LayerDistance1 = 300;   ///< scene units
    int LayerID2 = 0;
    float LayerDistance2 = 300;
    int LayerID3 = 0;
    float LayerDistance3 = 300;
    int LayerID4 = 0;
    float LayerDistance4 = 300;

    void describeFields(Fields& f) override;
    void onStart() override;

private:
    void setLayer(int id, float distance);

    std::array<float, Camera::kLayers> LayerIndex{};
};

} // namespace hh
