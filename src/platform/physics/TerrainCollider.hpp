#pragma once

#include "platform/physics/Collider.hpp"
#include "platform/scene/AssetPath.hpp"

#include <vector>

namespace hh {

/// Static terrain from a square grid of heights. The object's position is the grid's corner
/// at height 0; the grid spans `size.x` by `size.z` metres along the local x and z axes.
class TerrainCollider : public Collider {
public:
    static constexpr std::string_view kType = "TerrainCollider";
    /// Largest `resolution` a scene may give: 4097² samples are 64 MiB of heights.
    static constexpr int kMaxResolution = 4097;
    int resolution = 65;        ///< samples per side, 2 to kMaxResolution (4097), default 65
    Vector3 size{256, 40, 256}; ///< metres: width (x), height of a sample of 1 (y), length (z)
    /// Raw little-endian 32-bit floats (resolution² of them, 0..1, rows along z), or a 16-bit
    /// greyscale PNG (".png") of resolution² pixels, 0..65535 for 0..1, seen from above: +x to
    /// the right, +z up the picture. One that cannot be read is a log line and flat ground.
    AssetPath heightMap;
    float reliefHeight =
        0; ///< without a height map: height of generated rolling hills, metres, default 0 (flat)
    float reliefWavelength = 40; ///< their wavelength, metres, default 40

    void describeFields(Fields& f) override;
    /// Replaces the heights (metres, resolution² of them, row by row along z). Takes effect
    /// when the collider is next enabled.
    void setHeights(int resolution, std::vector<float> heightsMetres);
    /// Terrain height in metres (world y) under a world point, from the grid.
    float heightAt(Vector3 world) const;

    /// The heights in use (metres above the object, resolution² of them, rows along z), the
    /// samples per side and the size they were built with; empty before the shape is built.
    const std::vector<float>& builtHeights() const { return heights_; }
    int builtResolution() const { return builtResolution_; }
    Vector3 builtSize() const { return builtSize_; }

    Result<ColliderShape> shape(Vector3 scale) override;
    bool canMove() const override { return false; }
    Vector3 shapeOffset() const override;

private:
    bool fillHeights();
    void fillFromPng();
    float sample(int x, int z) const;
    std::vector<float> heights_; ///< metres; must outlive the shape
    float minHeight_ = 0, maxHeight_ = 0;
    int builtResolution_ = 0;
    Vector3 builtSize_;
};

} // namespace hh
