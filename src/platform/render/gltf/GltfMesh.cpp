#include "platform/render/gltf/GltfMesh.hpp"

#include "platform/render/ModelLimits.hpp"
#include "platform/render/gltf/ExternalFiles.hpp"
#include "platform/render/gltf/GltfBuilder.hpp"
#include "platform/render/gltf/GltfPictures.hpp"
#include "platform/render/gltf/JsonShape.hpp"
#include "platform/render/gltf/TinyGltf.hpp"

#include <cstring>
#include <exception>
#include <new>

namespace hh::gltf {

namespace {

namespace limits = modelLimits;

bool fileExists(const std::string& file, void* user) {
    return static_cast<const ExternalFiles*>(user)->exists(file);
}

std::string expandPath(const std::string& path, void*) {
    return path;
}

bool readFile(std::vector<unsigned char>* out, std::string* err, const std::string& file,
              void* user) {
    Result<std::string> bytes = static_cast<ExternalFiles*>(user)->read(file, limits::kFileBytes);
    if (!bytes) {
        if (err)
            *err += "'" + std::filesystem::path(file).filename().string() + "' " + bytes.error();
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

bool writeFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

std::string firstLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (auto end = text.find('\n'); end != std::string::npos) text.resize(end);
    return text.empty() ? "it cannot be parsed" : text;
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// The description a `.glb` holds: its first chunk, which must fit in the file.
Result<std::string_view> glbJson(std::string_view bytes) {
    using Out = Result<std::string_view>;
    if (bytes.size() < 20) return Out::failure("its header is cut short");
    const std::uint32_t length = littleEndian(bytes, 12);
    if (length > bytes.size() - 20)
        return Out::failure("its JSON chunk runs past the end of the file");
    return Out(bytes.substr(20, length));
}

// The description's nesting and size, held to the limits before the parser sees it: it
// recurses once a level of `extras` and allocates a structure for every value.
Status checkShape(std::string_view json) {
    const JsonShape shape = measureJson(json);
    if (shape.depth > limits::kJsonDepth)
        return Status::failure("its JSON nests deeper than the limit of " +
                               std::to_string(limits::kJsonDepth) + " levels");
    if (shape.values > limits::kJsonValues)
        return Status::failure("its JSON holds more values than the limit of " +
                               std::to_string(limits::kJsonValues));
    if (shape.objects > limits::kJsonObjects)
        return Status::failure("its JSON holds more objects than the limit of " +
                               std::to_string(limits::kJsonObjects));
    return {};
}

// The nodes the default scene names (all root nodes when there is no scene).
std::vector<int> rootsOf(const tinygltf::Model& model) {
    if (!model.scenes.empty()) {
        const std::size_t scene =
            model.defaultScene >= 0 &&
                    static_cast<std::size_t>(model.defaultScene) < model.scenes.size()
                ? static_cast<std::size_t>(model.defaultScene)
                : 0;
        return model.scenes[scene].nodes;
    }
    std::vector<bool> child(model.nodes.size(), false);
    for (const tinygltf::Node& n : model.nodes)
        for (int c : n.children)
            if (c >= 0 && static_cast<std::size_t>(c) < child.size())
                child[static_cast<std::size_t>(c)] = true;
    std::vector<int> roots;
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        if (!child[i]) roots.push_back(static_cast<int>(i));
    return roots;
}

Result<MeshData> parseAndBuild(std::string_view bytes, const std::filesystem::path& file,
                               const std::filesystem::path& assetsDir, Pictures pictures) {
    using Out = Result<MeshData>;
    if (bytes.size() > limits::kFileBytes)
        return Out::failure("it is larger than the limit of " + std::to_string(limits::kFileBytes) +
                            " bytes");
    const bool binary = bytes.size() >= 4 && bytes.substr(0, 4) == "glTF";
    std::string_view json = bytes;
    if (binary) {
        auto chunk = glbJson(bytes);
        if (!chunk) return Out::failure(chunk.error());
        json = chunk.value();
    }
    if (Status s = checkShape(json); !s) return Out::failure(s.error());

    ExternalFiles files(assetsDir);
    GltfPictures gathered(file.parent_path(), files, pictures == Pictures::Gather);
    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks({&fileExists, &expandPath, &readFile, &writeFile, &files});
    parser.SetImageLoader(&GltfPictures::keepDataUri, &gathered);
    tinygltf::Model model;
    std::string error, warning;
    const std::string base = file.parent_path().string();
    const bool read =
        binary ? parser.LoadBinaryFromMemory(&model, &error, &warning,
                                             reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned>(bytes.size()), base)
               : parser.LoadASCIIFromString(&model, &error, &warning, bytes.data(),
                                            static_cast<unsigned>(bytes.size()), base);
    if (!read) return Out::failure(firstLine(error.empty() ? warning : error));
    if (model.nodes.size() > limits::kNodes)
        return Out::failure("it has more nodes than the limit of " +
                            std::to_string(limits::kNodes));

    GltfBuilder builder(model, [&](int material) { return gathered.forMaterial(model, material); });
    for (int root : rootsOf(model))
        if (Status s = builder.addTree(root); !s) return Out::failure(s.error());
    MeshData mesh = builder.take();
    if (mesh.indices.empty()) return Out::failure("it holds no triangles");
    mesh.pictures = gathered.take();
    return Out(std::move(mesh));
}

} // namespace

Result<MeshData> readMesh(std::string_view bytes, const std::filesystem::path& file,
                          const std::filesystem::path& assetsDir, Pictures pictures) {
    // The parser throws on some damaged input (an empty data URI) and anything may run out
    // of memory: a model that cannot be read is refused, whatever the reason.
    try {
        return parseAndBuild(bytes, file, assetsDir, pictures);
    } catch (const std::bad_alloc&) {
        return Result<MeshData>::failure("it asks for more memory than there is");
    } catch (const std::exception& e) {
        return Result<MeshData>::failure(std::string("it cannot be parsed (") + e.what() + ")");
    }
}

} // namespace hh::gltf
