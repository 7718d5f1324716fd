/*
 * Checks the built-in meshes for matching array sizes, indices in range, expected extents and
 * triangles wound to agree with their normals. Two further checks fix which way the quad and the
 * plane face, and that other paths give no mesh.
 */
#include "platform/render/PrimitiveMesh.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace hh {
namespace {

TEST(PrimitiveMesh, EveryPrimitiveIsClosedOverItsDataAndWoundOutward) {
    struct Case {
        const char* path;
        Vector3 halfExtent;
    };
    for (const Case& c :
         {Case{"primitive:box", {0.5f, 0.5f, 0.5f}}, Case{"primitive:cylinder", {0.5f, 1, 0.5f}},
          Case{"primitive:plane", {5, 0, 5}}, Case{"primitive:quad", {0.5f, 0.5f, 0}}}) {
        SCOPED_TRACE(c.path);
        auto mesh = primitiveMesh(c.path);
        ASSERT_TRUE(mesh);
        ASSERT_FALSE(mesh->indices.empty());
        EXPECT_EQ(mesh->indices.size() % 3, 0u);
        EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
        EXPECT_EQ(mesh->uvs.size(), mesh->positions.size());
        // The largest absolute coordinate on each axis gives the half extent, so a mesh shifted
        // off centre on an axis fails as well.
        Vector3 most{};
        for (Vector3 p : mesh->positions)
            most = {std::max(most.x, std::abs(p.x)), std::max(most.y, std::abs(p.y)),
                    std::max(most.z, std::abs(p.z))};
        EXPECT_NEAR(most.x, c.halfExtent.x, 1e-5);
        EXPECT_NEAR(most.y, c.halfExtent.y, 1e-5);
        EXPECT_NEAR(most.z, c.halfExtent.z, 1e-5);
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
            std::uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], d = mesh->indices[t + 2];
            // This must stop the test, because the indices are used to read positions and normals
            // straight after.
            ASSERT_LT(std::max({a, b, d}), mesh->positions.size());
            Vector3 face = cross(mesh->positions[b] - mesh->positions[a],
                                 mesh->positions[d] - mesh->positions[a]);
            // A positive dot product means the winding agrees with the normal, and it also rules
            // out triangles of zero area, whose cross product is zero.
            EXPECT_GT(dot(face, mesh->normals[a]), 0) << "triangle " << t / 3;
            EXPECT_NEAR(mesh->normals[a].length(), 1, 1e-5);
        }
    }
    // An unknown primitive name and an ordinary file path both give an empty result.
    EXPECT_FALSE(primitiveMesh("primitive:teapot"));
    EXPECT_FALSE(primitiveMesh("meshes/truck.obj"));
}

TEST(PrimitiveMesh, TheQuadFacesMinusZAndThePlaneFacesUp) {
    EXPECT_EQ(primitiveMesh("primitive:quad")->normals[0], -Vector3::forward());
    EXPECT_EQ(primitiveMesh("primitive:plane")->normals[0], Vector3::up());
}

} // namespace
} // namespace hh
