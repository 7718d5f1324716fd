#include "platform/render/frontend/MeshLibrary.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace hh {
namespace {

using test::TempFolder;

// The binary buffer of the small model below: a unit quad's four corners in the file's
// right-handed axes (x to the model's left), then a triangle's three, then the quad's
// indices as bytes (two triangles) and the triangle's as 16-bit numbers.
std::string modelBuffer() {
    const float positions[] = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, // quad on y = 0
                               0, 1, 0, 0, 2, 0, 0, 1, 1};         // triangle on x = 0
    const std::uint8_t quad[] = {0, 2, 1, 0, 3, 2, 0, 0}; // counter-clockwise from above; padded
    const std::uint16_t triangle[] = {0, 1, 2};
    std::string bytes(reinterpret_cast<const char*>(positions), sizeof positions);
    bytes.append(reinterpret_cast<const char*>(quad), sizeof quad);
    bytes.append(reinterpret_cast<const char*>(triangle), sizeof triangle);
    return bytes;
}

// A model of two meshes on two nodes: the quad (8-bit indices) at the root, and the triangle
// (16-bit indices) on a child moved 5 m up. `buffer` is the buffer's file name; `quadCount`
// the number of quad corners its accessor claims.
std::string modelJson(const std::string& buffer = "model.bin", int quadCount = 4) {
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0, "children": [1]}, {"mesh": 1, "translation": [0, 5, 0]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 2}]},
             {"primitives": [{"attributes": {"POSITION": 1}, "indices": 3}]}],
  "buffers": [{"uri": ")" +
           buffer + R"(", "byteLength": 98}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 84},
                  {"buffer": 0, "byteOffset": 84, "byteLength": 8},
                  {"buffer": 0, "byteOffset": 92, "byteLength": 6}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": )" +
           std::to_string(quadCount) + R"(, "type": "VEC3", "min": [0, 0, 0], "max": [1, 0, 1]},
    {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 1, 0], "max": [0, 2, 1]},
    {"bufferView": 1, "componentType": 5121, "count": 6, "type": "SCALAR"},
    {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"}]})";
}

class MeshLibraryTest : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(assets.path() / "models");
        std::ofstream(assets.path() / "models" / name, std::ios::binary) << bytes;
    }
    TempFolder assets;
};

TEST_F(MeshLibraryTest, ReadsEachPrimitiveAsASubMeshWithNodeTransformsAndComputedNormals) {
    write("model.gltf", modelJson());
    write("model.bin", modelBuffer());
    auto loaded = MeshLibrary::load(assets.path(), "models/model.gltf");
    ASSERT_TRUE(loaded) << loaded.error();
    const MeshData& m = loaded.value();
    ASSERT_EQ(m.subMeshes.size(), 2u);
    EXPECT_EQ(m.subMeshes[0].firstIndex, 0u);
    EXPECT_EQ(m.subMeshes[0].indexCount, 6u);
    EXPECT_EQ(m.subMeshes[1].firstIndex, 6u);
    EXPECT_EQ(m.subMeshes[1].indexCount, 3u);
    ASSERT_EQ(m.positions.size(), 7u);
    // The file's +x is the engine's -x; the child node stands 5 m up.
    EXPECT_FLOAT_EQ(m.positions[1].x, -1);
    EXPECT_FLOAT_EQ(m.positions[4].y, 6);
    EXPECT_EQ(m.indices[6], 4u); // the second primitive's indices follow its own vertices
    // The quad faces up, whichever way the axes turned it, and its triangles say so too.
    for (int v = 0; v < 4; ++v)
        EXPECT_NEAR(m.normals[static_cast<std::size_t>(v)].y, 1, 1e-6) << "vertex " << v;
    for (std::size_t t = 0; t < 6; t += 3) {
        const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c = m.positions[m.indices[t + 2]];
        EXPECT_GT(cross(b - a, c - a).y, 0) << "triangle " << t / 3;
    }
    const MeshBounds b = m.bounds();
    EXPECT_FLOAT_EQ(b.min.x, -1);
    EXPECT_FLOAT_EQ(b.max.y, 7);
}

TEST_F(MeshLibraryTest, RefusesBadFilesWithAMessageNamingThem) {
    struct Case {
        const char* what;
        std::string json;
        bool writeBuffer;
    };
    const Case cases[] = {
        {"a file that is not there", "", false},
        {"broken text", R"({"asset": {"version": "2.0"}, "meshes": [)", false},
        {"a missing buffer", modelJson("absent.bin"), false},
        {"a buffer outside the assets folder", modelJson("../../model.bin"), true},
        {"an accessor past its view", modelJson("model.bin", 9), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The assets folder one down in the test's own, so that what lies outside it is the
        // test's too.
        TempFolder folder;
        const auto assets = folder.path() / "assets";
        std::filesystem::create_directories(assets / "models");
        if (!c.json.empty()) std::ofstream(assets / "models" / "bad.gltf") << c.json;
        if (c.writeBuffer) {
            std::ofstream(assets / "models" / "model.bin", std::ios::binary) << modelBuffer();
            std::ofstream(folder.path() / "model.bin", std::ios::binary) << modelBuffer();
        }
        auto loaded = MeshLibrary::load(assets, "models/bad.gltf");
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().find("models/bad.gltf"), std::string::npos) << loaded.error();
    }
}

TEST_F(MeshLibraryTest, AnIndexPastTheVerticesIsRefused) {
    std::string buffer = modelBuffer();
    buffer[84] = 7; // the quad's first index, past its four corners
    write("model.gltf", modelJson());
    write("model.bin", buffer);
    auto loaded = MeshLibrary::load(assets.path(), "models/model.gltf");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("index 7"), std::string::npos) << loaded.error();
}

TEST_F(MeshLibraryTest, BoundsAreReadOnceAndUnknownMeshesHaveNone) {
    write("model.gltf", modelJson());
    write("model.bin", modelBuffer());
    MeshLibrary library(assets.path());
    auto b = library.bounds("models/model.gltf");
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(b->max.z, 1);
    std::filesystem::remove(assets.path() / "models" / "model.gltf");
    EXPECT_TRUE(library.bounds("models/model.gltf")); // kept, not read again
    EXPECT_FALSE(library.bounds("models/none.glb"));
    EXPECT_FALSE(library.bounds("primitive:nothing"));
    auto box = library.bounds("primitive:box");
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->size().x, 1);
}

// The committed truck models read back the right way round: the wheels at their radius
// about the x axis with the rim on +x, the hauler's cab forward and its one exhaust stack
// on its right.
TEST(TruckModels, ReadBackInTheGamesAxes) {
    const std::filesystem::path assets = HILLHAUL_ASSETS_DIR;
    struct Wheel {
        const char* path;
        float radius;
    };
    for (const Wheel& w :
         {Wheel{"models/HaulerWheel.glb", 0.55f}, Wheel{"models/TipperWheel.glb", 0.5f},
          Wheel{"models/TrailerWheel.glb", 0.45f}}) {
        SCOPED_TRACE(w.path);
        auto wheel = MeshLibrary::load(assets, w.path);
        ASSERT_TRUE(wheel) << wheel.error();
        EXPECT_EQ(wheel->subMeshCount(), 2u); // tyre, rim
        const MeshBounds b = wheel->bounds();
        EXPECT_NEAR(b.max.y, w.radius, 1e-3);
        EXPECT_NEAR(b.min.z, -w.radius, 1e-3);
        EXPECT_LT(b.size().x, w.radius);
        // The hub stands out of the rim's face on +x.
        const SubMesh rim = wheel->subMeshes[1];
        float hubX = -1;
        for (std::uint32_t i = rim.firstIndex; i < rim.firstIndex + rim.indexCount; ++i)
            hubX = std::max(hubX, wheel->positions[wheel->indices[i]].x);
        EXPECT_GT(hubX, 0);
    }
    auto hauler = MeshLibrary::load(assets, "models/Hauler.glb");
    ASSERT_TRUE(hauler) << hauler.error();
    EXPECT_EQ(hauler->subMeshCount(), 3u); // paint, chassis, glass
    const MeshBounds b = hauler->bounds();
    EXPECT_GT(b.max.z, 3.3f);
    EXPECT_LT(b.min.z, -3.4f);
    for (std::size_t i = 0; i < hauler->positions.size(); ++i)
        if (hauler->positions[i].y > 1.895f) {
            EXPECT_GT(hauler->positions[i].x, 0) << "vertex " << i;
        }
    for (const char* model :
         {"models/HeavyHauler.glb", "models/Tipper.glb", "models/FlatTrailer.glb",
          "models/Lens.glb", "models/Headlight.glb"}) {
        auto m = MeshLibrary::load(assets, model);
        EXPECT_TRUE(m) << m.error();
    }
}

} // namespace
} // namespace hh
