#include "platform/physics/GroundSurface.hpp"

#include <array>

namespace hh {

namespace {

struct SurfaceRow {
    std::string_view name;
    SurfaceGrip grip;
};

// Peak, sliding, stiffness, rolling, sinkage. Loose ground grips less and slides sooner;
// soft ground holds the wheel back and lets it sink in; rock grips like a road but lets go
// more sharply once a tyre slides.
constexpr std::array<SurfaceRow, kGroundSurfaces> kSurfaces{{
    {"dirtRoad", {1.00f, 1.00f, 1.00f, 0.000f, 0.00f}},
    {"grass", {0.80f, 0.65f, 0.85f, 0.006f, 0.02f}},
    {"rock", {1.05f, 0.85f, 1.10f, 0.000f, 0.00f}},
    {"mud", {0.55f, 0.45f, 0.60f, 0.016f, 0.08f}},
    {"gravel", {0.90f, 0.80f, 0.90f, 0.003f, 0.01f}},
    {"sand", {0.70f, 0.60f, 0.70f, 0.012f, 0.05f}},
    {"shallowWater", {0.75f, 0.55f, 0.80f, 0.009f, 0.03f}},
}};

} // namespace

const SurfaceGrip& surfaceGrip(GroundSurface surface) {
    return kSurfaces[static_cast<std::size_t>(surface)].grip;
}

std::string_view surfaceName(GroundSurface surface) {
    return kSurfaces[static_cast<std::size_t>(surface)].name;
}

std::optional<GroundSurface> surfaceNamed(std::string_view name) {
    for (std::size_t i = 0; i < kSurfaces.size(); ++i)
        if (kSurfaces[i].name == name) return static_cast<GroundSurface>(i);
    return std::nullopt;
}

} // namespace hh
