/*
 * Answers which ground surface lies under a world point, from a picture stretched over the terrain
 * on the same object. The picture is read once, at the first enabling, unless code has already
 * supplied a grid; both ways end in setSurfaces, which checks the grid and copies the terrain's
 * size. Lookups turn the point into the terrain's frame and pick the nearest pixel. A failed read
 * or check leaves the grid empty, and lookups then return the `surface` field.
 */
#include "platform/physics/SurfaceMap.hpp"

#include "platform/core/Log.hpp"
#include "platform/image/decodeImage.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/scene/AssetFile.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

void SurfaceMap::describeFields(Fields& f) {
    f.enumeration<&SurfaceMap::surface>(*this, {{"dirtRoad", GroundSurface::dirtRoad},
                                                {"grass", GroundSurface::grass},
                                                {"rock", GroundSurface::rock},
                                                {"mud", GroundSurface::mud},
                                                {"gravel", GroundSurface::gravel},
                                                {"sand", GroundSurface::sand},
                                                {"shallowWater", GroundSurface::shallowWater}})
        .field<&SurfaceMap::surfaceMap>(*this);
}

// loaded_ keeps a later enabling from reading the file again or overwriting what setSurfaces was
// given. It is set even when loading fails, so a bad file is logged once.
void SurfaceMap::onEnabled() {
    if (!loaded_) load();
}

void SurfaceMap::setSurfaces(int width, int height, std::vector<GroundSurface> surfaces) {
    loaded_ = true;
    // The old map goes before the checks, so a grid of the wrong size leaves `surface` everywhere
    // instead of a stale picture.
    width_ = height_ = 0;
    pixels_.clear();
    auto terrain = object().component<TerrainCollider>();
    if (!terrain || width < 1 || height < 1 ||
        surfaces.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    width_ = width;
    height_ = height;
    extent_ = terrain->size;
    pixels_ = std::move(surfaces);
}

void SurfaceMap::load() {
    loaded_ = true;
    if (surfaceMap.empty()) return;
    const std::string where = "SurfaceMap on '" + object().name() + "'";
    if (!object().component<TerrainCollider>()) {
        logLine(where + ": no TerrainCollider on the object for the map '" + surfaceMap.path +
                "'; it is " + std::string(surfaceName(surface)) + " everywhere");
        return;
    }
    auto bytes = readAsset(scene().context(), surfaceMap, FileKind::Image);
    Result<RgbaImage> image =
        bytes ? decodeImage(bytes.value()) : Result<RgbaImage>::failure(bytes.error());
    if (!image) {
        logLine(where + ": cannot read the surface map '" + surfaceMap.path + "': " +
                image.error() + "; it is " + std::string(surfaceName(surface)) + " everywhere");
        return;
    }
    const RgbaImage& img = image.value();
    std::vector<GroundSurface> surfaces(static_cast<std::size_t>(img.width) * img.height);
    int unknown = 0;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        // Rounds red, the first of four bytes per pixel, to the nearest surface number: with a
        // step of 32, red 70 gives (70 + 16) / 32 = 2, rock.
        const int n = (img.pixels[4 * i] + kSurfaceMapStep / 2) / kSurfaceMapStep;
        if (n >= kGroundSurfaces) ++unknown;
        surfaces[i] = n < kGroundSurfaces ? static_cast<GroundSurface>(n) : surface;
    }
    if (unknown)
        logLine(where + ": " + std::to_string(unknown) + " pixels of '" + surfaceMap.path +
                "' name no surface; they are " + std::string(surfaceName(surface)));
    setSurfaces(img.width, img.height, std::move(surfaces));
}

GroundSurface SurfaceMap::surfaceAt(const Vector3& world) const {
    if (pixels_.empty() || extent_.x <= 0 || extent_.z <= 0) return surface;
    const Transform& t = transform();
    const Vector3 local = t.rotation().inverse() * (world - t.position());
    // Off the terrain (or not a number) is off the map.
    if (!(local.x >= 0 && local.z >= 0 && local.x <= extent_.x && local.z <= extent_.z))
        return surface;
    // Pixels are samples at the grid's points, as the height map's are.
    const float fx = local.x / extent_.x * static_cast<float>(width_ - 1);
    const float fz = local.z / extent_.z * static_cast<float>(height_ - 1);
    // Adding 0.5 before truncating rounds to the nearest sample: 5 pixels over 100 m put x = 40 at
    // 1.6, so pixel 2.
    const int x = std::clamp(static_cast<int>(fx + 0.5f), 0, width_ - 1);
    const int z = std::clamp(static_cast<int>(fz + 0.5f), 0, height_ - 1);
    // Rows are stored far edge first, so z is flipped: with 5 rows, z = 0 reads row 4.
    return pixels_[static_cast<std::size_t>(height_ - 1 - z) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

} // namespace hh
