#include "platform/render/ModelLimits.hpp"

#include "platform/render/frontend/MeshLibrary.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "support/modelFile.hpp"
#include "support/writeFile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hh {
namespace {

using nlohmann::json;
using test::glbFile;
using test::triangleModel;
namespace limits = modelLimits;

std::string triangle() {
    return test::floatBytes({0, 0, 0, 1, 0, 0, 0, 1, 0});
}

// `positions` vertices, all at one point: a buffer that costs little to write.
std::string vertices(std::size_t positions) {
    return std::string(positions * 12, '\0');
}

// Node i the only child of node i - 1; the last draws the triangle.
std::string chain(std::size_t depth) {
    json model = triangleModel(36);
    json nodes = json::array();
    for (std::size_t i = 0; i + 1 < depth; ++i)
        nodes.push_back({{"children", {i + 1}}});
    nodes.push_back({{"mesh", 0}});
    model["nodes"] = nodes;
    return glbFile(model, triangle());
}

// `extras` holding arrays in arrays: `depth` levels of nesting in all, the document's own
// object included.
std::string nestedExtras(std::size_t depth, bool binary) {
    const std::string inner = std::string(depth - 1, '[') + std::string(depth - 1, ']');
    std::string text = triangleModel(36).dump();
    text.insert(text.size() - 1, R"(,"extras":)" + inner);
    // Without the container there are no buffer bytes: refused for that, if not for depth.
    return binary ? test::glbOfText(text, triangle()) : text;
}

// One accessor of `count` vertices drawn by `primitives` primitives of one mesh.
std::string sharedAccessor(std::size_t primitives, std::size_t count) {
    json model = triangleModel(count * 12, static_cast<int>(count));
    model["meshes"][0]["primitives"] =
        json(std::vector<json>(primitives, {{"attributes", {{"POSITION", 0}}}}));
    return glbFile(model, vertices(count));
}

// One mesh of `count` vertices used by `nodes` nodes under one root.
std::string instanced(std::size_t nodes, std::size_t count) {
    json model = triangleModel(count * 12, static_cast<int>(count));
    json tree = json::array({{{"children", json::array()}}});
    for (std::size_t i = 1; i <= nodes; ++i) {
        tree[0]["children"].push_back(i);
        tree.push_back({{"mesh", 0}});
    }
    model["nodes"] = tree;
    return glbFile(model, vertices(count));
}

// `primitives` triangle strips on one accessor of `count` byte indices, each index making
// three of the mesh's.
std::string strips(std::size_t primitives, std::size_t count) {
    json model = triangleModel(36 + count);
    model["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 36}, {"byteLength", count}});
    model["accessors"].push_back(
        {{"bufferView", 1}, {"componentType", 5121}, {"count", count}, {"type", "SCALAR"}});
    model["meshes"][0]["primitives"] = json(std::vector<json>(
        primitives, {{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"mode", 5}}));
    std::string indices(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        indices[i] = static_cast<char>(i % 3);
    return glbFile(model, triangle() + indices);
}

// `count` empty nodes, and the triangle on the first.
std::string manyNodes(std::size_t count) {
    json model = triangleModel(36);
    model["nodes"] = json(std::vector<json>(count, json::object()));
    model["nodes"][0]["mesh"] = 0;
    return glbFile(model, triangle());
}

// `count` materials, each an empty object: three bytes of text for a structure of kilobytes.
std::string manyMaterials(std::size_t count) {
    json model = triangleModel(36);
    model["materials"] = json(std::vector<json>(count, json::object()));
    return glbFile(model, triangle());
}

std::string translated(double x) {
    json model = triangleModel(36);
    model["nodes"][0]["translation"] = {x, 0, 0};
    return glbFile(model, triangle());
}

class ModelLimitsTest : public ::testing::Test {
protected:
    Result<MeshData> load(const std::string& name, const std::string& bytes) {
        test::writeFile(assets.path() / "models" / name, bytes);
        return MeshLibrary::load(assets.path(), "models/" + name);
    }
    test::TempFolder assets;
};

// The shapes that overflowed the stack or asked for gigabytes, at the sizes that did, and
// their neighbours at the bound: refused with a message naming the file and the bound, or
// read when just inside it.
TEST_F(ModelLimitsTest, EachBoundRefusesTheModelPastItAndNamesItself) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* refusal; ///< null: the model is read
    };
    const std::string depth = std::to_string(limits::kNodeDepth) + " levels";
    const std::string nesting =
        "JSON nests deeper than the limit of " + std::to_string(limits::kJsonDepth);
    const Case cases[] = {
        {"chain-7000.glb", chain(7000), depth.c_str()},
        {"chain-at-limit.glb", chain(limits::kNodeDepth), nullptr},
        {"chain-past-limit.glb", chain(limits::kNodeDepth + 1), depth.c_str()},
        {"extras-16000.gltf", nestedExtras(16000, false), nesting.c_str()},
        {"extras-16000.glb", nestedExtras(16000, true), nesting.c_str()},
        {"extras-at-limit.glb", nestedExtras(limits::kJsonDepth, true), nullptr},
        {"extras-past-limit.glb", nestedExtras(limits::kJsonDepth + 1, true), nesting.c_str()},
        {"one-accessor-2000-primitives.glb", sharedAccessor(2000, 90000),
         "more vertices than the limit"},
        {"primitives-at-limit.glb", sharedAccessor(limits::kPrimitives, 3), nullptr},
        {"primitives-past-limit.glb", sharedAccessor(limits::kPrimitives + 1, 3),
         "more primitives drawn than the limit"},
        {"one-mesh-1000-nodes.glb", instanced(1000, 1100), "more vertices than the limit"},
        {"strips.glb", strips(1000, 1100), "more indices than the limit"},
        {"many-nodes.glb", manyNodes(limits::kNodes + 1), "more nodes than the limit"},
        {"many-materials.glb", manyMaterials(limits::kJsonObjects), "more objects than the limit"},
        {"far.glb", translated(1e300), "within 1000000 m"},
        {"near.glb", translated(1e5), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = load(c.name, c.bytes);
        if (!c.refusal) {
            EXPECT_TRUE(loaded) << loaded.error();
            continue;
        }
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().find(c.name), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(c.refusal), std::string::npos) << loaded.error();
    }
}

// Vertices and indices each within their bound, but not together within the bytes'.
TEST_F(ModelLimitsTest, TheMeshsBytesAreBoundedTogether) {
    const std::size_t count = limits::kVertices, indices = 2200002;
    json model = triangleModel(count * 12 + indices, static_cast<int>(count));
    model["bufferViews"].push_back(
        {{"buffer", 0}, {"byteOffset", count * 12}, {"byteLength", indices}});
    model["accessors"].push_back(
        {{"bufferView", 1}, {"componentType", 5121}, {"count", indices}, {"type", "SCALAR"}});
    model["meshes"][0]["primitives"][0]["indices"] = 1;
    auto loaded = load("heavy.glb", glbFile(model, vertices(count) + std::string(indices, '\0')));
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("bytes of mesh"), std::string::npos) << loaded.error();
}

// Culling reads every model: one refused there is one log line naming it and the bound, and
// no bounds (the renderer is culled as a unit box and not drawn).
TEST_F(ModelLimitsTest, ARefusedModelIsOneLogLineAndHasNoBounds) {
    test::writeFile(assets.path() / "models" / "deep.glb", chain(7000));
    MeshLibrary library(assets.path());
    test::LogCapture log;
    EXPECT_FALSE(library.bounds("models/deep.glb"));
    EXPECT_FALSE(library.bounds("models/deep.glb"));
    Log::instance().flush();
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_NE(log.lines()[0].find("models/deep.glb"), std::string::npos) << log.text();
    EXPECT_NE(log.lines()[0].find("256 levels"), std::string::npos) << log.text();
}

} // namespace
} // namespace hh
