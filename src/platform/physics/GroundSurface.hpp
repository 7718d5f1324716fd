#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hh {

/// What the ground under a wheel is made of. The numbers are those of a surface map's red
/// channel divided by kSurfaceMapStep (see SurfaceMap).
enum class GroundSurface : std::uint8_t {
    dirtRoad = 0,
    grass = 1,
    rock = 2,
    mud = 3,
    gravel = 4,
    sand = 5,
    shallowWater = 6,
};

inline constexpr int kGroundSurfaces = 7;
/// A surface map's red channel holds the surface's number times this (so the picture is
/// readable by eye), rounded to the nearest number.
inline constexpr int kSurfaceMapStep = 32;

/// How a surface changes a tyre: factors on its slip curves, the rolling resistance and how
/// deep the wheel sits in the ground. The dirt road is the reference: factors of 1, nothing
/// added, so a tyre's own curves are its grip on a road.
struct SurfaceGrip {
    float peak = 1;      ///< factor on the curves' extremum (peak grip)
    float sliding = 1;   ///< factor on the curves' asymptote (grip of a sliding tyre)
    float stiffness = 1; ///< factor on the curves' stiffness (how fast grip builds with slip)
    float rolling = 0;   ///< rolling resistance over a road's: force / load, a torque on the spin
    float sinkage = 0;   ///< metres the wheel sits below the surface (a static offset)
};

/// The figures of a surface (docs/surfaces.md holds the table).
const SurfaceGrip& surfaceGrip(GroundSurface surface);
/// Its name as scenes and watches write it ("dirtRoad", "shallowWater", ...).
std::string_view surfaceName(GroundSurface surface);
/// The surface a name stands for; none for a name that is not one.
std::optional<GroundSurface> surfaceNamed(std::string_view name);

} // namespace hh
