#pragma once

#include "platform/core/Vector3.hpp"

#include <span>
#include <vector>

namespace hh {

/// Splits a body's mass over its wheels so that they carry it level at rest: the masses are
/// never negative, sum to the body's mass and balance its centre of mass in the body's x-z
/// plane (sum m_i p_i = M c), as evenly spread as those conditions allow. A centre of mass
/// outside the wheels' footprint is balanced as if it stood at the footprint's closest point.
/// Positions are in the body's frame; `out` takes one mass per wheel and allocates nothing.
void computeSprungMasses(std::span<const Vector3> wheelPositions, Vector3 centreOfMass, float mass,
                         std::span<float> out);

/// The same, into a new vector (for set-up code; a physics step uses the span form).
std::vector<float> computeSprungMasses(const std::vector<Vector3>& wheelPositions,
                                       Vector3 centreOfMass, float mass);

} // namespace hh
