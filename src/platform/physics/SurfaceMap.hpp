#pragma once

#include "platform/core/Vector3.hpp"
#include "platform/physics/GroundSurface.hpp"
#include "platform/scene/AssetPath.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace hh {

/// What the ground of the colliders on the same object is made of, for the wheels that roll
/// on it: one surface everywhere, or a picture of surfaces over a terrain. Ground without
/// one is dirt road.
class SurfaceMap : public Component {
public:
    static constexpr std::string_view kType = "SurfaceMap";

    /// The surface everywhere the map does not say otherwise (all of it without a map).
    GroundSurface surface = GroundSurface::dirtRoad;
    /// PNG over the whole terrain on the same object, seen from above as its height map is
    /// (+x to the right, +z up the picture): each pixel's red channel is its surface's
    /// number times 32 (0 dirt road, 32 grass, 64 rock, 96 mud, 128 gravel, 160 sand, 192
    /// shallow water). A picture that cannot be read, or an object without a terrain, is one
    /// log line and `surface` everywhere.
    AssetPath surfaceMap;

    void describeFields(Fields& f) override;
    void onEnabled() override;

    /// The surface under a world point: the map's nearest pixel, `surface` off the map.
    GroundSurface surfaceAt(const Vector3& world) const;
    /// Replaces the map with `width` x `height` surfaces, the top row (far edge) first.
    void setSurfaces(int width, int height, std::vector<GroundSurface> surfaces);

private:
    void load();
    bool loaded_ = false;
    int width_ = 0, height_ = 0;
    Vector3 extent_;                    ///< the terrain's size the map spans, metres
    std::vector<GroundSurface> pixels_; ///< width_ x height_, top row first
};

} // namespace hh
