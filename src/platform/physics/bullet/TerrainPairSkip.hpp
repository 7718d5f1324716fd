#pragma once

#include "platform/physics/bullet/BulletWorld.hpp"

#include <btBulletDynamicsCommon.h>

namespace hh {

/// Skips Bullet's narrowphase between a body and a height field while the body is clearly
/// above it. Bullet walks the height field's triangles under a body's boxes every step even
/// when the body rides well clear of the ground (a truck on its wheels); a conservative
/// separating test is much cheaper and says when that walk cannot find a contact.
namespace terrainPairSkip {

/// Whether every child of `compound` (a compound-shape object) is farther than `margin` from
/// the height field of `terrain`, by a plane that separates the child from the grid vertices
/// under its box: the terrain's up axis or one of the child's own axes. Never says clear when
/// unsure (a child that is not convex, a terrain it cannot read).
bool clear(const btCollisionObject& compound, const btCollisionObject& terrain, float margin);

/// Distance below which Bullet keeps a contact point between the two (its contact breaking
/// threshold for the pair).
float contactThreshold(const btCollisionObject& compound, const btCollisionObject& terrain);

/// The margin the skip keeps: twice the contact threshold (so that no point kept from an
/// earlier step could survive Bullet's own refresh either) and the terrain's own margin. The
/// step's motion needs none: the test runs in the narrowphase's place, every step, on the
/// very poses the narrowphase would see.
float margin(const btCollisionObject& compound, const btCollisionObject& terrain);

/// Makes the world's dispatcher skip compound-vs-height-field pairs that are `clear` by
/// `margin`, dropping any contact points the pair still holds, as long as Bullet's own
/// narrowphase would find nothing and change nothing either (so the simulation is the same
/// with or without the skip); every other pair goes through Bullet's narrowphase. Replaces
/// the world's narrowphase (within its contact limits).
void install(BulletWorld& world);

} // namespace terrainPairSkip
} // namespace hh
