#pragma once

namespace hh {

/// The shortest far clipping distance a stored view distance gives, in scene units: below
/// it the player would see little past the truck's own bonnet.
inline constexpr float kMinViewDistance = 10.0f;

/// The far clipping distance for a stored view distance. A distance that cannot be one
/// (missing, so 0, negative, or not a finite number) gives the first-run 430; a short one
/// gives `kMinViewDistance`.
float farClipFor(float viewDistance);

} // namespace hh
