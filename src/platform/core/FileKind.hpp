#pragma once

#include <cstdint>
#include <string_view>

namespace hh {

/// What a file the game reads holds: each kind has the largest size the game reads of it
/// (docs/limits.md, "Files and images", gives the reasons).
enum class FileKind {
    Description, ///< a scene, a template or the build list (JSON)
    Config,      ///< a configuration file: assets/ads/ads.json
    Image,       ///< a PNG or JPEG picture: textures, terrain layers, splat maps, UI pictures
    HeightMap,   ///< a terrain's heights: a 16-bit PNG or raw 32-bit floats
    Sound,       ///< a WAVE or OGG Vorbis sound
    Video,       ///< a video clip (read in pieces as it plays)
    Font,        ///< a TrueType font (held whole while in use)
    Shader,      ///< a GLSL stage or a piece it includes
    Model,       ///< a glTF model (.gltf, .glb) or a buffer it names
    Mesh,        ///< a collision mesh (OBJ text)
    Ghost,       ///< a level's saved ghost run
};

/// The largest file of a kind the game reads, and how messages name the kind.
struct FileLimit {
    std::uint64_t maxBytes;
    std::string_view name; ///< "a scene or template", "a picture", ...
};

inline constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

/// The limit of `kind`.
constexpr FileLimit fileLimit(FileKind kind) {
    switch (kind) {
    case FileKind::Description:
        return {16 * kMiB, "a scene or template"};
    case FileKind::Config:
        return {1 * kMiB, "a configuration file"};
    case FileKind::Image:
        return {80 * kMiB, "a picture"};
    case FileKind::HeightMap:
        // 4097 x 4097 raw floats, the largest terrain, and the framing of a PNG of them.
        return {std::uint64_t{4097} * 4097 * 4 + 64 * 1024, "a height map"};
    case FileKind::Sound:
        return {64 * kMiB, "a sound"};
    case FileKind::Video:
        return {512 * kMiB, "a video"};
    case FileKind::Font:
        return {32 * kMiB, "a font"};
    case FileKind::Shader:
        return {1 * kMiB, "a shader"};
    case FileKind::Model:
        return {64 * kMiB, "a model"};
    case FileKind::Mesh:
        return {64 * kMiB, "a collision mesh"};
    case FileKind::Ghost:
        return {64 * kMiB, "a ghost"};
    }
    return {0, "a file"};
}

} // namespace hh
