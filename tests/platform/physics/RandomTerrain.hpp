#pragma once

#include "platform/physics/bullet/BulletWorld.hpp"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace hh::test {

/// A random height field in a Bullet world, built the way TerrainCollider builds one: y up,
/// heights in metres, the range of the heights as its own, cells scaled on x and z (and now
/// and then on y, which the game does not do but Bullet allows). Heights
/// come in steps, so that flat patches, equal neighbours and vertex-high rays occur.
struct RandomTerrain {
    BulletWorld world;
    std::vector<float> heights;
    std::unique_ptr<btHeightfieldTerrainShape> shape;
    btCollisionObject object;
    int sticks = 2;
    btVector3 cell{1, 1, 1};

    RandomTerrain(std::mt19937& rng, bool rotated) {
        std::uniform_int_distribution<int> size(2, 24);
        std::uniform_real_distribution<float> unit(0, 1);
        sticks = size(rng);
        float relief = 0.2f + 6 * unit(rng);
        for (int i = 0; i < sticks * sticks; ++i)
            heights.push_back(std::round(relief * unit(rng) * 4) / 4);
        auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
        shape = std::make_unique<btHeightfieldTerrainShape>(sticks, sticks, heights.data(), *lo,
                                                            std::max(*hi, *lo + 1e-3f), 1, false);
        cell = btVector3(0.5f + 3 * unit(rng), rng() % 4 ? 1 : 0.5f + 1.5f * unit(rng),
                         0.5f + 3 * unit(rng));
        shape->setLocalScaling(cell);
        object.setCollisionShape(shape.get());
        btQuaternion turn = rotated ? btQuaternion(btVector3(unit(rng), 4, unit(rng)).normalized(),
                                                   6.3f * unit(rng))
                                    : btQuaternion::getIdentity();
        object.setWorldTransform(btTransform(
            turn, btVector3(10 * unit(rng) - 5, 4 * unit(rng) - 2, 10 * unit(rng) - 5)));
        world.world().addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^
                                             btBroadphaseProxy::StaticFilter);
    }
    ~RandomTerrain() { world.world().removeCollisionObject(&object); }
    RandomTerrain(const RandomTerrain&) = delete;
    RandomTerrain& operator=(const RandomTerrain&) = delete;

    /// World point at grid coordinates (gx, gz) (cells, may be fractional or outside) and
    /// height y in the shape's frame.
    btVector3 at(float gx, float gz, float y) const {
        float half = (sticks - 1) * 0.5f;
        return object.getWorldTransform() *
               btVector3((gx - half) * cell.x(), y, (gz - half) * cell.z());
    }
    /// Half the height range: in the shape's frame the heights lie within ±halfRange().
    float halfRange() const {
        auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
        return std::max(*hi - *lo, 1e-3f) * 0.5f * cell.y();
    }
};

} // namespace hh::test
