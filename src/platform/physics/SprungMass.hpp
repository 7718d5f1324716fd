#pragma once

#include "platform/core/Vector3.hpp"

#include <vector>

namespace hh {

/// Splits a body's mass over its wheels so that they carry it level at rest: the masses sum to
/// the body's mass and their centre lies under the centre of mass (in the body's x-z plane),
/// as evenly spread as those two conditions allow. Positions are in the body's frame.
std::vector<float> computeSprungMasses(const std::vector<Vector3>& wheelPositions,
                                       Vector3 centreOfMass, float mass);

} // namespace hh
