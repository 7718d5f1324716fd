#include "platform/render/frontend/MeshLibrary.hpp"

#include "support/TempFolder.hpp"
#include "support/modelFile.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh {
namespace {

using nlohmann::json;

// Stand-ins for a picture's bytes: the reader hands them on undecoded. "abc" is "YWJj" in
// base64.
const std::string kPicture = "abc";
const std::string kPictureUri = "data:image/png;base64,YWJj";

// Two triangles on one node, both drawn with material 0, whose base colour texture shows
// `image`; a third drawn with material 1, which has no texture. The buffer holds the
// positions, then kPicture (buffer view 1); buffer view 2 claims more than is there.
json texturedModel(const json& image) {
    const json triangle = {{"attributes", {{"POSITION", 0}}}, {"material", 0}};
    json model = test::triangleModel(36 + kPicture.size());
    model["meshes"][0]["primitives"] = {
        triangle, triangle, {{"attributes", {{"POSITION", 0}}}, {"material", 1}}};
    model["bufferViews"].push_back(
        {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", kPicture.size()}});
    model["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 4000}});
    model["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}},
                          json::object()};
    model["textures"] = {{{"source", 0}}};
    model["images"] = json::array({image});
    return model;
}

std::string glb(const json& image) {
    return test::glbFile(texturedModel(image),
                         test::floatBytes({0, 0, 0, 1, 0, 0, 0, 1, 0}) + kPicture);
}

// A model's base colour pictures come with its mesh, from wherever the file keeps them;
// one that cannot be had says why, and the model is read all the same.
TEST(GltfPictures, ComeFromBufferViewsDataUrisAndFilesAndAFailingOneKeepsTheModel) {
    struct Case {
        const char* what;
        json image;
        const char* error; ///< null: the picture's bytes are kPicture
    };
    const Case cases[] = {
        {"a buffer view", {{"bufferView", 1}, {"mimeType", "image/png"}}, nullptr},
        {"a data URI", {{"uri", kPictureUri}}, nullptr},
        {"a file beside the model", {{"uri", "wood.png"}}, nullptr},
        {"a file with an escaped name", {{"uri", "dark%20wood.png"}}, nullptr},
        {"a file in a folder up", {{"uri", "../textures/wood.png"}}, nullptr},
        {"a buffer view past its buffer", {{"bufferView", 2}}, "runs past the end of its buffer"},
        {"a file that is not there", {{"uri", "none.png"}}, "'none.png' cannot be read"},
        {"a file outside the assets folder", {{"uri", "../../wood.png"}}, "outside the assets"},
        {"an address elsewhere", {{"uri", "https://example.com/wood.png"}}, "not a file beside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        const auto assets = folder.path() / "assets";
        test::writeFile(assets / "models" / "wood.png", kPicture);
        test::writeFile(assets / "models" / "dark wood.png", kPicture);
        test::writeFile(assets / "textures" / "wood.png", kPicture);
        test::writeFile(folder.path() / "wood.png", kPicture);
        test::writeFile(assets / "models" / "box.glb", glb(c.image));
        auto loaded = MeshLibrary::load(assets, "models/box.glb");
        ASSERT_TRUE(loaded) << loaded.error();
        const MeshData& mesh = loaded.value();
        ASSERT_EQ(mesh.subMeshes.size(), 3u);
        // One picture, gathered once for both sub-meshes that use it; none for the third.
        ASSERT_EQ(mesh.pictures.size(), 1u);
        EXPECT_EQ(mesh.subMeshes[0].picture, 0);
        EXPECT_EQ(mesh.subMeshes[1].picture, 0);
        EXPECT_EQ(mesh.subMeshes[2].picture, -1);
        const MeshPicture& picture = mesh.pictures[0];
        if (!c.error) {
            EXPECT_EQ(picture.bytes, kPicture);
            EXPECT_EQ(picture.error, "");
        } else {
            EXPECT_EQ(picture.bytes, "");
            EXPECT_NE(picture.error.find(c.error), std::string::npos) << picture.error;
        }
    }
}

// Bounds need no pictures: a read for them leaves every picture, even a file beside the
// model, alone.
TEST(GltfPictures, AreNotGatheredWhenNotAskedFor) {
    test::TempFolder assets;
    test::writeFile(assets.path() / "models" / "box.glb", glb({{"uri", "wood.png"}}));
    auto loaded = MeshLibrary::load(assets.path(), "models/box.glb", false);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_TRUE(loaded->pictures.empty());
    EXPECT_EQ(loaded->subMeshes[0].picture, -1);
}

} // namespace
} // namespace hh
