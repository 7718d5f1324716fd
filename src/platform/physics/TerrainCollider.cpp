/*
 * Builds a terrain shape from a square grid of heights and answers height queries from the same
 * grid. The heights come from the first source that applies: those already held, a PNG, a file of
 * raw floats, generated hills, or else flat ground. Building the shape fills the grid, replaces
 * non-finite values and records the resolution, size and height range it used. Height queries and
 * the shape's offset read those records, not the editable fields, so they mean something only
 * after a build.
 */
#include "platform/physics/TerrainCollider.hpp"

#include "platform/core/Log.hpp"
#include "platform/image/HeightImage.hpp"
#include "platform/physics/PhysicsLimits.hpp"
#include "platform/scene/AssetFile.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace hh {

namespace {

/// Index of a sample in the row-by-row grid; in size_t, since a large grid passes an int.
std::size_t cellIndex(int x, int z, int resolution) {
    return static_cast<std::size_t>(z) * static_cast<std::size_t>(resolution) +
           static_cast<std::size_t>(x);
}

// The length test comes first because size() - 4 would wrap round on a shorter path. The match is
// case-sensitive: a name ending in ".PNG" is read as raw floats.
bool isPng(const std::string& path) {
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0;
}

} // namespace

void TerrainCollider::describeFields(Fields& f) {
    Collider::describeFields(f);
    f.field<&TerrainCollider::resolution>(*this, {2, kMaxResolution})
        .field<&TerrainCollider::size>(*this, physicsLimits::kSize)
        .field<&TerrainCollider::heightMap>(*this)
        .field<&TerrainCollider::reliefHeight>(*this, physicsLimits::kReliefHeight)
        .field<&TerrainCollider::reliefWavelength>(*this, physicsLimits::kSize);
}

// The count is not checked here: if it is not resolution², the next fillHeights discards these
// heights and turns to the height map or the hills.
void TerrainCollider::setHeights(int res, std::vector<float> heightsMetres) {
    resolution = res;
    heights_ = std::move(heightsMetres);
}

bool TerrainCollider::fillHeights() {
    const std::size_t count =
        static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
    // A grid of the right count is kept, whether it came from setHeights or an earlier build, so
    // changing only size.y or the height map does not refill it.
    if (heights_.size() == count) return true;
    // Zeros first, so that every failed read below leaves flat ground.
    heights_.assign(count, 0.0f);
    if (!heightMap.empty() && isPng(heightMap.path)) {
        fillFromPng();
        return true;
    }
    if (!heightMap.empty()) {
        auto bytes =
            readAsset(scene().context(), heightMap, FileKind::HeightMap, count * sizeof(float));
        std::vector<float> raw(count);
        // The size must match exactly, since the copy below takes count floats; a file that was
        // read but is too short is logged without a read error.
        if (!bytes || bytes.value().size() != count * sizeof(float)) {
            logLine("TerrainCollider on '" + object().name() + "': cannot read " +
                    std::to_string(count) + " heights from '" + heightMap.path + "'" +
                    (bytes ? std::string() : " (" + bytes.error() + ")") + "; it is flat");
            return true;
        }
        std::memcpy(raw.data(), bytes.value().data(), count * sizeof(float));
        for (std::size_t i = 0; i < count; ++i)
            heights_[i] = raw[i] * size.y;
        return true;
    }
    if (reliefHeight != 0 && reliefWavelength > 0) {
        // Rolling hills: two crossing waves, so that the ground is never flat for long.
        float k = 2 * std::numbers::pi_v<float> / reliefWavelength;
        for (int z = 0; z < resolution; ++z)
            for (int x = 0; x < resolution; ++x) {
                float px = size.x * x / (resolution - 1), pz = size.z * z / (resolution - 1);
                float h = std::sin(px * k) * std::cos(pz * k * 0.7f) +
                          0.5f * std::sin((px + pz) * k * 0.5f);
                // h lies within -1.5..1.5, so this maps it to 0..reliefHeight: h = 0 gives half of
                // it. The result is already in metres and is not scaled by size.y.
                heights_[cellIndex(x, z, resolution)] = reliefHeight * 0.5f * (h + 1.5f) / 1.5f;
            }
    }
    return true;
}

void TerrainCollider::fillFromPng() {
    // A 16-bit picture of `resolution` pixels a side can be no larger than its raw samples
    // plus PNG's framing; anything larger is not one.
    const std::size_t raw = static_cast<std::size_t>(resolution) * resolution * 2;
    auto bytes = readAsset(scene().context(), heightMap, FileKind::HeightMap, raw * 2 + 65536);
    Result<HeightImage> image = bytes ? decodeHeightPng(bytes.value(), resolution)
                                      : Result<HeightImage>::failure(bytes.error());
    if (!image) {
        logLine("TerrainCollider on '" + object().name() + "': cannot read the height map '" +
                heightMap.path + "': " + image.error() + "; it is flat");
        return;
    }
    // The picture is the ground seen from above: +x to the right, +z up the picture, so its
    // top row is the far edge of the grid.
    const std::vector<std::uint16_t>& samples = image.value().samples;
    // Grid row 0 therefore takes the picture's last row. A sample of 65535 stands for size.y: with
    // 40 m, 13107 becomes 8 m.
    for (int z = 0; z < resolution; ++z)
        for (int x = 0; x < resolution; ++x)
            heights_[cellIndex(x, z, resolution)] =
                samples[cellIndex(x, resolution - 1 - z, resolution)] / 65535.0f * size.y;
}

// Repeats the edge samples outside the grid, so heightAt may ask for x + 1 at the far edge. Needs
// a built resolution of at least 1, which heightAt checks first.
float TerrainCollider::sample(int x, int z) const {
    x = std::clamp(x, 0, builtResolution_ - 1);
    z = std::clamp(z, 0, builtResolution_ - 1);
    return heights_[cellIndex(x, z, builtResolution_)];
}

float TerrainCollider::heightAt(Vector3 world) const {
    if (builtResolution_ < 2 || heights_.empty()) return transform().position().y;
    Vector3 local = transform().rotation().inverse() * (world - transform().position());
    float fx = local.x / builtSize_.x * (builtResolution_ - 1);
    float fz = local.z / builtSize_.z * (builtResolution_ - 1);
    // Blends the four samples around the point. Floor, unlike a plain cast, rounds down below 0
    // too: fx = -0.5 gives x = -1, and both neighbours then clamp to sample 0, the edge height.
    int x = static_cast<int>(std::floor(fx)), z = static_cast<int>(std::floor(fz));
    float tx = std::clamp(fx - x, 0.0f, 1.0f), tz = std::clamp(fz - z, 0.0f, 1.0f);
    float h = (sample(x, z) * (1 - tx) + sample(x + 1, z) * tx) * (1 - tz) +
              (sample(x, z + 1) * (1 - tx) + sample(x + 1, z + 1) * tx) * tz;
    return (transform().position() + transform().rotation() * Vector3{0, h, 0}).y;
}

Result<ColliderShape> TerrainCollider::shape(Vector3 /*scale*/) {
    if (resolution < 2 || size.x <= 0 || size.z <= 0)
        return Result<ColliderShape>::failure(
            "TerrainCollider on '" + object().name() +
            "' needs a resolution of 2 or more and a positive size");
    if (resolution > kMaxResolution)
        return Result<ColliderShape>::failure("TerrainCollider on '" + object().name() +
                                              "': a resolution of " + std::to_string(resolution) +
                                              " is more than a terrain may have (" +
                                              std::to_string(kMaxResolution) + ")");
    fillHeights();
    // A height from a file or from code that is not a number would spread through every
    // contact with the ground: it is taken as 0.
    std::size_t notFinite = 0;
    // Repaired in place, so that heightAt and the shape agree, and before the minimum and maximum
    // are sought, since NaN has no order.
    for (float& h : heights_)
        if (!std::isfinite(h)) {
            h = 0;
            ++notFinite;
        }
    if (notFinite)
        logLine("TerrainCollider on '" + object().name() + "': " + std::to_string(notFinite) +
                " heights are not finite; they are taken as 0");
    // Kept apart from the public fields, which may change while the heights still have the old
    // layout.
    builtResolution_ = resolution;
    builtSize_ = size;
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    minHeight_ = *lo;
    // Flat ground would have an empty height range; this keeps it at about a millimetre or more.
    maxHeight_ = std::max(*hi, *lo + 1e-3f);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Terrain;
    s.heights = heights_;
    s.resolution = resolution;
    s.minHeight = minHeight_;
    s.maxHeight = maxHeight_;
    s.cellSize = {size.x / static_cast<float>(resolution - 1), 1,
                  size.z / static_cast<float>(resolution - 1)};
    return s;
}

// Needs shape() to have run. With size 256 x 256 and heights 0..10 it adds (128, 5, 128) to
// center.
Vector3 TerrainCollider::shapeOffset() const {
    // Bullet centres the grid on its extent and on the middle of its height range.
    return center +
           Vector3{builtSize_.x * 0.5f, (minHeight_ + maxHeight_) * 0.5f, builtSize_.z * 0.5f};
}

} // namespace hh
